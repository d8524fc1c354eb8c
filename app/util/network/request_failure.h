// Why a request failed, in words a candidate can act on: one table for every request, shown
// after "Error processing request: ". What the layer below said (the socket's, the parser's or
// the decompressor's text) is the failure's detail, which goes to the log only.
#pragma once

#include <QString>

#include <stdexcept>

namespace wf {

class RequestFailure : public std::runtime_error {
 public:
  enum class Kind {
    Unreachable,      // refused, unknown host, no network, connection lost
    TimedOut,         // no answer in time
    Unreadable,       // not JSON, not the envelope, a body that broke off or will not inflate
    TooLarge,         // over the reply cap, however it was sent
    RedirectRefused,  // sent on to an address the rules do not allow
  };

  // The words for `kind`; `detail` is what the layer below said.
  RequestFailure(Kind kind, const QString& detail);
  // The program's own words, when no row of the table fits (an address the rules refuse, the
  // network module missing).
  RequestFailure(QString words, const QString& detail);

  static QString wordsFor(Kind kind);
  // The row for a transport error of the network module (a TransportError value).
  static Kind kindOfTransportError(int transportError);

  const QString& words() const { return words_; }
  QString detail() const { return QString::fromUtf8(what()); }

 private:
  QString words_;
};

}  // namespace wf
