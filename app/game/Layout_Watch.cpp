/*
 * Late_Step drives Look every few frames, and Look stops early while a hash of the laid-out
 * widgets stays the same. A new hash records the screen's name, may take its picture and, with
 * checking on, collects problems in a sorted set. Report reads that set, so it belongs after the
 * run's last frame; its count adds to the script's failures.
 */
#include "app/game/Layout_Watch.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

#include "app/game/Window_Frame.h"
#include "engine/Log.h"
#include "engine/render/gl/Ui_Renderer.h"
#include "engine/ui/UI_Layout_Check.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// Path separators and spaces become dashes, so a name stays one file in the folder: "Menu a/b"
// gives "Menu-a-b".
std::string File_Name_Of(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '-';
  return name;
}

}  // namespace

Layout_Watch::Layout_Watch(Engine& engine, std::string language, bool check, std::string screens_folder,
                           Window_Frame* window)
    : Engine_(engine), Language_(std::move(language)), Check_(check), Screens_Folder_(std::move(screens_folder)),
      Window_(window) {
  Font_.Load(Ui_Renderer::Default_Font);
  Layout_.Set_Text_Measure([this](std::string_view text) { return Font_.Width(text); });
  if (!Screens_Folder_.empty()) {
    // With an error code a failure here does not throw; Look logs each picture it cannot write.
    std::error_code ec;
    std::filesystem::create_directories(Screens_Folder_, ec);
  }
}

void Layout_Watch::Late_Step(float) {
  // Counts before testing, so with Look_Every at 3 the looks fall on frames 3, 6, 9.
  if (++Frame_ % Look_Every == 0) Look();
}

void Layout_Watch::Look() {
  // Back to the first resolution each time: the check below leaves Layout_ at the last one, whose
  // boxes would pass for a change.
  Layout_.Compute(Engine_, float(Resolutions[0].Width), float(Resolutions[0].Height));
  // What the screen shows: which widgets, where, with which texts.
  std::uint64_t signature = std::hash<std::string>{}(Engine_.Active_Scene());
  for (const UI_Layout_Item& item : Layout_.Items()) {
    signature = signature * 1099511628211ull ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(item.Widget));
    // A widget standing in the scene moves with the camera every frame; where
    // it stands does not make another screen.
    if (!item.In_Scene)
      signature = signature * 1099511628211ull ^
                  std::uint64_t(std::int64_t(item.Box.X * 7 + item.Box.Y * 13 + item.Box.W + item.Box.H));
    if (const auto* text = dynamic_cast<const UI_Text*>(item.Widget))
      signature = signature * 1099511628211ull ^ std::hash<std::string>{}(text->Text);
  }
  if (signature == Last_Signature_) return;
  Last_Signature_ = signature;
  const std::string screen = Engine_.Active_Scene() + " " + Screen_Name(Layout_);
  Screens_Seen_.insert(screen);
  // The name is inserted before the picture is written, so a failed write is not tried again.
  if (Window_ && !Screens_Folder_.empty() && Pictures_.insert(screen).second) {
    bool blank = false;
    const std::string path = Screens_Folder_ + "/" + File_Name_Of(screen) + ".png";
    if (!Window_->Screenshot(path, &blank)) Log::Error("screens: " + path + " could not be written");
  }
  if (!Check_) return;
  // Rows_ is a set: a problem met again on a later look counts once, but one present at all three
  // resolutions gives three rows.
  for (const Resolution& r : Resolutions) {
    Layout_.Compute(Engine_, float(r.Width), float(r.Height));
    const std::string resolution = std::to_string(r.Width) + "x" + std::to_string(r.Height);
    for (const UI_Layout_Problem& p : Check_Layout(Layout_, float(r.Width), float(r.Height)))
      Rows_.insert({screen, resolution, p.Widget, p.What});
  }
}

int Layout_Watch::Report(std::ostream& out) const {
  if (!Check_) return 0;
  if (Rows_.empty()) {
    out << "layout check " << Language_ << ": " << Screens_Seen_.size() << " screens hold at every resolution\n";
    return 0;
  }
  out << "layout check " << Language_ << ": " << Rows_.size() << " problems\n";
  out << "| screen | language | resolution | widget | problem |\n|---|---|---|---|---|\n";
  for (const Row& r : Rows_)
    out << "| " << r.Screen << " | " << Language_ << " | " << r.Resolution << " | " << r.Widget << " | " << r.What
        << " |\n";
  return int(Rows_.size());
}

}  // namespace wh
