#pragma once
// The review mail: a garage picture at screen size with the player's name over it, sent from
// and to the review mailbox. The game posts the PNG to the review address; whoever receives it
// (moped-backend, or the embedded handler's outbox) composes this message.
#include <string>
#include <string_view>

namespace services {

inline constexpr std::string_view kReviewSubject = "vant4 garagepic ";  // the blank is meant
inline constexpr std::string_view kReviewBody = "kuva";
inline constexpr std::string_view kReviewAttachment = "image.png";

// An RFC 5322 message with one MIME attachment: From and To the mailbox (no display name),
// the subject and plain-text body above, the PNG as "image.png" in base64. CRLF line ends.
// `date` is an RFC 5322 date; `messageId` a unique id without the angle brackets.
std::string composeReviewMail(std::string_view mailbox, std::string_view png,
                              std::string_view date, std::string_view messageId);
// True when the text is an address with one "@", a part on each side and no characters that
// would break a header line.
bool plainMailbox(std::string_view mailbox);
std::string base64(std::string_view bytes);
std::string unbase64(std::string_view text);  // skips line breaks; stops at anything else

}  // namespace services
