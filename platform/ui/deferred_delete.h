#pragma once
// Deleting an object once the event loop is back: a handler that closes its own window still
// runs on live objects until it returns.

#include <QObject>

#include <memory>

namespace tolvar::ui::detail {

template <class T>
void DeleteWhenIdle(std::unique_ptr<T> object) {
  if (!object) return;
  struct Holder final : QObject {
    std::unique_ptr<T> held;
  };
  auto* holder = new Holder;
  holder->held = std::move(object);
  holder->deleteLater();
}

}  // namespace tolvar::ui::detail
