// A page that is closed cannot remind anyone: the plan is still kept in the data folder, and
// the log says why nothing was scheduled.
#include "platform/services/notifications/ReminderScheduler.h"

namespace engine::notify {

std::shared_ptr<ReminderScheduler> MakeSystemScheduler() {
    return std::make_shared<NoReminderScheduler>("a browser page cannot show reminders once it is closed");
}

}  // namespace engine::notify
