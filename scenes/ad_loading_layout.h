#pragma once

// The loading overlay template "UI/AdsLoading/AdsLoading", shown while the ad service waits for an
// ad: a dimmed layer over the whole screen that swallows taps, a spinning ring of dots and
// "Loading…". It is its own canvas, above every canvas of the game scene, so it can stand at the
// scene root without a parent and go with the scene.
class AdLoadingLayout {
 public:
  static constexpr int kSortingOrder = 100;
  static void Register();
};
