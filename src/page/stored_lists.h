// How the page's parts keep up with the user's lists, which the suite's other programs change too.
#pragma once

namespace kitbay {

// UI thread: reads the lists again and rebuilds the parts that no longer show what is stored.
// During a drag it leaves the my-tools view and its shortcuts as they are, for the drop to follow.
void FollowStoredLists();

// Any thread: the same, a little later on the UI thread, when the process has a page.
void FollowStoredListsSoon();

// UI thread, once a part that shows the lists is built: from then on every change to the module's
// registry key, by any process, is followed as FollowStoredListsSoon does, also after the key and
// the keys above it were deleted and made again. The first call follows once as well.
void WatchStoredLists();

}  // namespace kitbay
