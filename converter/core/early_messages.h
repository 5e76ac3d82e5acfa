#pragma once
// The messages a reader says before its rows. A stream function prints nothing before
// `Begin` (see row_stream.h), yet its header and count pass find what the whole reader says
// at once: it keeps them here and says them, in their order, once `Begin` has taken the
// columns. A reader that reads the whole way says them at once.

#include "converter/core/state.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tolvar::converter {

class EarlyMessages {
 public:
  // `keep`: kept until `Say` (a stream function); otherwise said at once.
  EarlyMessages(ConverterState& state, bool keep) : state_(state), keep_(keep) {}
  // What is still kept is said when the reader returns without rows (an error, no data), as
  // the whole reader would have said it before its result.
  ~EarlyMessages() { Say(); }
  EarlyMessages(const EarlyMessages&) = delete;
  EarlyMessages& operator=(const EarlyMessages&) = delete;

  ConverterState& state() { return state_; }

  void Print(std::string text) {
    Then([text = std::move(text)](ConverterState& state) { state.Print(text); });
  }
  void Warn(std::string line) {
    Then([line = std::move(line)](ConverterState& state) { state.Warn(line); });
  }
  // Any other saying (a core helper that prints or warns).
  void Then(std::function<void(ConverterState&)> say) {
    if (keep_) kept_.push_back(std::move(say));
    else say(state_);
  }

  // Says what is kept; from now on everything is said at once.
  void Say() {
    for (auto& say : kept_) say(state_);
    kept_.clear();
    keep_ = false;
  }
  // `Begin` declined: the whole reader reads the file again and says it all itself.
  void Drop() {
    kept_.clear();
    keep_ = false;
  }

 private:
  ConverterState& state_;
  bool keep_;
  std::vector<std::function<void(ConverterState&)>> kept_;
};

}  // namespace tolvar::converter
