#include "ui/kosto/window_frame.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Window managers answer within a round trip; one that says it answers but does not must not
// hold the window back for long.
constexpr auto kAnswerWait = std::chrono::milliseconds(250);

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The values of a 32-bit property, or an empty list.
std::vector<std::uint32_t> Property32(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type) {
  const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (reply == nullptr || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The frame an X window manager will give the unmapped `window`, asked for as the desktop
// standard lets a client ask (_NET_REQUEST_FRAME_EXTENTS); null where no manager answers.
QMargins AskedFrame(QWindow* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return {};
  xcb_connection_t* connection = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  const auto supported =
      Property32(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  if (request == XCB_ATOM_NONE ||
      std::find(supported.begin(), supported.end(), request) == supported.end()) {
    return {};
  }
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  const auto deadline = Clock::now() + kAnswerWait;
  do {
    const auto frame = Property32(connection, id, extents, XCB_ATOM_CARDINAL);
    if (frame.size() == 4) {
      // Stored as left, right, top, bottom.
      return QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                      static_cast<int>(frame[1]), static_cast<int>(frame[3]));
    }
    QThread::usleep(500);
  } while (Clock::now() < deadline);
  return {};
}

class FrameWatch : public QObject {
 public:
  FrameWatch(QWidget* window, std::function<void(QMargins)> fit)
      : QObject(window), window_(window), fit_(std::move(fit)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || done_) return false;
    // A frame learnt later belongs to another showing, which keeps the window where it was.
    if (event->type() == QEvent::Hide) {
      done_ = true;
      return false;
    }
    if (event->type() == QEvent::Show && !shown_) {
      shown_ = true;
      QMargins frame = window_->windowHandle()->frameMargins();
      if (frame.isNull()) frame = AskedFrame(window_->windowHandle());
      done_ = !frame.isNull();
      fit_(frame);
    } else if (shown_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
      // Framing moves the window: only now may the frame be known.
      const QMargins frame = window_->windowHandle()->frameMargins();
      if (!frame.isNull()) {
        done_ = true;
        fit_(frame);
      }
    }
    return false;
  }

 private:
  QWidget* window_;
  std::function<void(QMargins)> fit_;
  bool shown_ = false;
  bool done_ = false;
};

}  // namespace

void WhenFrameKnown(QWidget* window, std::function<void(QMargins)> fit) {
  new FrameWatch(window, std::move(fit));
}
