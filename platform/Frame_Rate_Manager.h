// The dynamic-resolution and frame-rate manager: it trades rendering
// resolution for a steady frame rate. The game only hands it its values; the
// windowed client serves it, and the recording one keeps what it was given for
// headless runs and tests.
#pragma once

namespace wh {

enum class Frame_Rate_Method { Fixed_Resolution, Adaptive_Downsampling };

struct Frame_Rate_Values {
  Frame_Rate_Method Method = Frame_Rate_Method::Fixed_Resolution;
  int Target_Frame_Rate = 30;             // [Units: frames per second] [Limit: > 0]
  float Change_Speed_Up = 0;              // [Units: downsampling per second]
  float Change_Speed_Down = 0;            // [Units: downsampling per second]
  float Downsampling = 1;                 // [Limit: 0..1] share of the full resolution
  float Static_Camera_Downsampling = 1;   // [Limit: 0..1] while the camera does not move
  float Downsampling_Max = 1;             // [Limit: 0..1]
  float Downsampling_Start = 1;           // [Limit: 0..1]
  bool operator==(const Frame_Rate_Values&) const = default;
};

class Frame_Rate_Manager {
 public:
  virtual ~Frame_Rate_Manager() = default;
  virtual void Apply(const Frame_Rate_Values& values) = 0;
};

class Recording_Frame_Rate_Manager : public Frame_Rate_Manager {
 public:
  void Apply(const Frame_Rate_Values& values) override {
    Last = values;
    ++Applied;
  }
  Frame_Rate_Values Last;
  int Applied = 0;
};

}  // namespace wh
