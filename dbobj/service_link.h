// One link of a chain of services: a library installs it above the services already installed
// (setXxxServices) and keeps those as next. What the link does not answer it hands on to
// nextOrNeutral(): next, or the interface's neutral services when there is none.
#pragma once

template <class Services>
class ServiceLink : public Services {
 public:
  Services* next = nullptr;   // installed before this link (not owned)

 protected:
  Services* nextOrNeutral() {
    static Services neutral;
    return next != nullptr ? next : &neutral;
  }
};
