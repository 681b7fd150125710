// Watches what a scripted run shows: whenever the screen's widgets change, it
// lays the screen out at each resolution the game must serve and holds it to
// the layout check, and (in the window) writes one picture of each screen
// the run reaches. At the end it prints the problems as one table naming the
// screen, language, resolution and widget.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/gl/Font_Measure.h"
#include "engine/ui/UI_Layout.h"

namespace wh {

class Window_Frame;

class Layout_Watch final : public Engine_System {
 public:
  struct Resolution {
    int Width, Height;
  };
  static constexpr Resolution Resolutions[] = {{1280, 720}, {1920, 1080}, {800, 600}};
  // How often the screen is looked at for a change. [Units: frames]
  static constexpr int Look_Every = 3;

  // `language` names the run's language in the table; `screens_folder`, when
  // not empty and there is a window, receives a picture of each screen.
  Layout_Watch(Engine& engine, std::string language, bool check, std::string screens_folder, Window_Frame* window);
  void Late_Step(float dt) override;
  // Prints the table (or one line saying all held); returns how many problems.
  int Report(std::ostream& out) const;

 private:
  void Look();
  struct Row {
    std::string Screen, Resolution, Widget, What;
    bool operator<(const Row& o) const {
      return std::tie(Screen, Resolution, Widget, What) < std::tie(o.Screen, o.Resolution, o.Widget, o.What);
    }
  };
  Engine& Engine_;
  std::string Language_;
  bool Check_;
  std::string Screens_Folder_;
  Window_Frame* Window_;
  Font_Measure Font_;
  UI_Layout Layout_;
  std::uint64_t Last_Signature_ = 0;
  int Frame_ = 0;
  std::set<Row> Rows_;
  std::set<std::string> Screens_Seen_, Pictures_;
};

}  // namespace wh
