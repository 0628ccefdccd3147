#include "qt/announcement_turns.h"

#include <algorithm>

namespace tevaro {

AnnouncementTurns::AnnouncementTurns(QObject* parent) : QObject(parent)
{
    nextTurn_.setSingleShot(true);
    connect(&nextTurn_, &QTimer::timeout, this, &AnnouncementTurns::sayNext);
}

AnnouncementTurns::Say AnnouncementTurns::speaker(Say say)
{
    speakers_.push_back(std::move(say));
    return [this, index = speakers_.size() - 1](const std::string& sentence) { ask(index, sentence); };
}

void AnnouncementTurns::ask(std::size_t speaker, const std::string& sentence)
{
    const auto own =
        std::find_if(waiting_.begin(), waiting_.end(), [speaker](const Waiting& w) { return w.speaker == speaker; });
    if (own != waiting_.end()) own->sentence = sentence;
    else waiting_.push_back({speaker, sentence});
    if (!nextTurn_.isActive()) sayNext();
}

void AnnouncementTurns::sayNext()
{
    if (waiting_.empty()) return;
    if (sinceLast_.isValid() && sinceLast_.elapsed() < kAnnouncementGapMilliseconds) {
        nextTurn_.start(static_cast<int>(kAnnouncementGapMilliseconds - sinceLast_.elapsed()));
        return;
    }
    const Waiting next = waiting_.front();
    waiting_.pop_front();
    sinceLast_.start();
    speakers_[next.speaker](next.sentence);
    if (!waiting_.empty()) nextTurn_.start(kAnnouncementGapMilliseconds);
}

}  // namespace tevaro
