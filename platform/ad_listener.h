#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/dispatch_queue.h"
#include "platform/ad_helper.h"
#include "platform/ad_event.h"
#include "platform/peloria_helper.h"

// What a host calls back on, from any of its threads. Each of the nine calls only captures its
// arguments and queues them for the main thread; there, in arrival order, the call writes its
// "Kavu--" line and raises its event. Kept by shared pointer, so a host thread holding the
// listener while the game shuts down keeps it alive until its call returns; after Close, calls
// are dropped instead of reaching a queue that may be gone.
class PeloriaHelper::AdListener : public std::enable_shared_from_this<PeloriaHelper::AdListener> {
 public:
  // The host-side interface the listener implements on a phone.
  static constexpr const char* kInterfaceName = "com.quorvane.vendrix.AdListener";

  explicit AdListener(engine::DispatchQueue& mainThread);

  AdEvent<const std::string&> OnShow;
  AdEvent<const std::string&, int32_t, const std::string&> OnShowFailed;
  AdEvent<const std::string&> OnClose;
  AdEvent<const std::string&> OnClick;
  AdEvent<const std::string&> OnAdImpression;
  AdEvent<const std::string&> OnUserEarnedReward;
  AdEvent<int32_t, const std::string&> OnBannerFailedToLoad;
  AdEvent<> OnBannerLoaded;
  AdEvent<> OnBannerOpened;

  // Tags a host call with the request current when it arrives.
  static constexpr VideoRequestId kCurrentShowing = ~VideoRequestId{0};

  // The host's calls; any thread. `showing` names the request the call reports on, for a host
  // that keeps its showings apart (a late reward then still names its own request); by default
  // the request current when the call arrives.
  void onShow(const std::string& placement, VideoRequestId showing = kCurrentShowing);
  void onShowFailed(const std::string& placement, int32_t code, const std::string& msg,
                    VideoRequestId showing = kCurrentShowing);
  void onClose(const std::string& placement, VideoRequestId showing = kCurrentShowing);
  void onClick(const std::string& placement, VideoRequestId showing = kCurrentShowing);
  void onAdImpression(const std::string& placement, VideoRequestId showing = kCurrentShowing);
  void onUserEarnedReward(const std::string& placement, VideoRequestId showing = kCurrentShowing);
  void onBannerFailedToLoad(int32_t code, const std::string& message);
  void onBannerLoaded();
  void onBannerOpened();

  // Main thread, when the adapter ends: later host calls are dropped.
  void Close();

  // The facade's request that the next showing is for; set before the show request.
  void SetShowing(VideoRequestId request) { showing_ = request; }
  VideoRequestId CurrentShowing() const { return showing_; }
  // While an event runs: the request its host call was tagged with.
  VideoRequestId RaisedShowing() const { return raised_; }

 private:
  // On the main thread: writes `line`, then runs `raise` on the listener if it still lives.
  void HandOff(const char* line, VideoRequestId showing, std::function<void(AdListener&)> raise);

  std::mutex mutex_;
  engine::DispatchQueue* mainThread_;
  std::atomic<VideoRequestId> showing_{0};
  VideoRequestId raised_ = 0;
};
