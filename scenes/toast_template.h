#pragma once

// The toast template "UI/GlobalGameTip": a rounded dark pill with one line of white text, faded
// as a whole by its group alpha.
class ToastTemplate {
 public:
  static void Register();
};
