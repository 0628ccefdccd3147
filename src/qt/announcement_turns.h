#pragma once
// Sentences for a screen reader, said one at a time with a pause between
// them. A screen reader may drop an announcement that follows another of the
// same window too closely (Orca drops one within a tenth of a second of the
// last), so a slider's new value stepped just as the results are said would
// go unheard. A sentence that comes too soon waits its turn; a newer sentence
// of the same speaker takes the place of its own that is still waiting.

#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tevaro {

// A screen reader drops an announcement that follows another of the same
// window within this time (Orca: a tenth of a second).
inline constexpr int kScreenReaderDropsWithinMilliseconds = 100;

// The least time between two sentences said: well beyond that, since each
// sentence goes its own way to the screen reader (the accessibility bus, the
// reader's queue of events), which on a busy machine can bring two closer
// together than they were sent.
inline constexpr int kAnnouncementGapMilliseconds = 300;

// The time the turns are kept on: the time now, and one wake-up at a time.
class TurnClock {
public:
    TurnClock() = default;
    TurnClock(const TurnClock&) = delete;
    TurnClock& operator=(const TurnClock&) = delete;
    virtual ~TurnClock() = default;
    // Milliseconds since a moment of the clock's own.
    virtual std::int64_t now() const = 0;
    // Calls wake once, that many milliseconds from now, in place of a
    // wake-up still to come.
    virtual void wakeAfter(std::int64_t milliseconds, std::function<void()> wake) = 0;
    // Whether a wake-up is still to come.
    virtual bool waking() const = 0;
};

class AnnouncementTurns final : public QObject {
public:
    using Say = std::function<void(const std::string&)>;

    // On the toolkit's clock and timers, or on the clock given.
    explicit AnnouncementTurns(QObject* parent, std::unique_ptr<TurnClock> clock = nullptr);
    ~AnnouncementTurns() override;

    // A speaker that says through `say`, in turn with every other speaker
    // of these turns.
    Say speaker(Say say);

private:
    struct Waiting {
        std::size_t speaker;
        std::string sentence;
    };
    void ask(std::size_t speaker, const std::string& sentence);
    void sayNext();

    std::unique_ptr<TurnClock> clock_;
    std::vector<Say> speakers_;
    std::deque<Waiting> waiting_;
    std::optional<std::int64_t> lastSaid_;
};

}  // namespace tevaro
