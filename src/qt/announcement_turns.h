#pragma once
// Sentences for a screen reader, said one at a time with a pause between
// them. A screen reader may drop an announcement that follows another of the
// same window too closely (Orca drops one within a tenth of a second of the
// last), so a slider's new value stepped just as the results are said would
// go unheard. A sentence that comes too soon waits its turn; a newer sentence
// of the same speaker takes the place of its own that is still waiting.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tevaro {

// The least time between two sentences said.
inline constexpr int kAnnouncementGapMilliseconds = 300;

class AnnouncementTurns final : public QObject {
public:
    using Say = std::function<void(const std::string&)>;

    explicit AnnouncementTurns(QObject* parent);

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

    std::vector<Say> speakers_;
    std::deque<Waiting> waiting_;
    QElapsedTimer sinceLast_;
    QTimer nextTurn_;
};

}  // namespace tevaro
