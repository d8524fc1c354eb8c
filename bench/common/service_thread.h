// The fake web service on a thread of its own, so that what it costs to build and send a reply
// is not counted among the UI thread's events: a bench's figure is the program's alone.
#pragma once

#include "fake_web_service.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace wf::bench {

class ServiceThread {
 public:
  ServiceThread() {
    thread_.start();
    context_.moveToThread(&thread_);
    onThread([this] { service_ = std::make_unique<test::FakeWebService>(); });
  }
  ~ServiceThread() {
    onThread([this] { service_.reset(); });
    thread_.quit();
    thread_.wait();
  }
  ServiceThread(const ServiceThread&) = delete;
  ServiceThread& operator=(const ServiceThread&) = delete;

  void setReply(const QByteArray& method, const QString& path, const test::FakeReply& reply) {
    onThread([&] { service_->setReply(method, path, reply); });
  }

 private:
  void onThread(const std::function<void()>& work) {
    QMetaObject::invokeMethod(&context_, work, Qt::BlockingQueuedConnection);
  }
  QThread thread_;
  QObject context_;
  std::unique_ptr<test::FakeWebService> service_;
};

}  // namespace wf::bench
