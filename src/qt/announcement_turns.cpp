/*
 * Says the sentences of several speakers one at a time, at least kAnnouncementGapMilliseconds
 * apart on a TurnClock. speaker() stores a say function and returns one that calls ask() with its
 * index. ask() queues the sentence or replaces the speaker's waiting one, and sayNext() says the
 * front sentence or has the clock wake it once the gap has passed.
 */
#include "qt/announcement_turns.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace tevaro {
namespace {

// The toolkit's monotonic clock and a single-shot timer.
class ToolkitClock final : public TurnClock {
public:
    ToolkitClock()
    {
        sinceStart_.start();
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (wake_) wake_();
        });
    }
    std::int64_t now() const override { return sinceStart_.elapsed(); }
    void wakeAfter(std::int64_t milliseconds, std::function<void()> wake) override
    {
        wake_ = std::move(wake);
        // Restarting a running single-shot QTimer drops the pending wake-up, as wakeAfter
        // requires.
        timer_.start(static_cast<int>(milliseconds));
    }
    bool waking() const override { return timer_.isActive(); }

private:
    QElapsedTimer sinceStart_;
    QTimer timer_;
    std::function<void()> wake_;
};

}  // namespace

AnnouncementTurns::AnnouncementTurns(QObject* parent, std::unique_ptr<TurnClock> clock)
    : QObject(parent), clock_(clock ? std::move(clock) : std::make_unique<ToolkitClock>())
{
}

AnnouncementTurns::~AnnouncementTurns() = default;

AnnouncementTurns::Say AnnouncementTurns::speaker(Say say)
{
    speakers_.push_back(std::move(say));
    // The returned function captures this, so it must not be called after these turns are
    // destroyed.
    return [this, index = speakers_.size() - 1](const std::string& sentence) { ask(index, sentence); };
}

void AnnouncementTurns::ask(std::size_t speaker, const std::string& sentence)
{
    const auto own =
        std::find_if(waiting_.begin(), waiting_.end(), [speaker](const Waiting& w) { return w.speaker == speaker; });
    // A newer sentence takes the text of the waiting one and keeps its place in the queue.
    if (own != waiting_.end()) own->sentence = sentence;
    else waiting_.push_back({speaker, sentence});
    if (!clock_->waking()) sayNext();
}

void AnnouncementTurns::sayNext()
{
    if (waiting_.empty()) return;
    const std::int64_t now = clock_->now();
    // Last said at 1000 and now 1120: the wake-up comes after 1000 + 300 - 1120 = 180 ms.
    if (lastSaid_ && now - *lastSaid_ < kAnnouncementGapMilliseconds) {
        clock_->wakeAfter(*lastSaid_ + kAnnouncementGapMilliseconds - now, [this] { sayNext(); });
        return;
    }
    const Waiting next = waiting_.front();
    waiting_.pop_front();
    lastSaid_ = now;
    speakers_[next.speaker](next.sentence);
    // The rest wait one whole gap from this sentence.
    if (!waiting_.empty()) clock_->wakeAfter(kAnnouncementGapMilliseconds, [this] { sayNext(); });
}

}  // namespace tevaro
