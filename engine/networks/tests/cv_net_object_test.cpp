// The life every network object shares, for each kind the network holds: an activation puts
// the object on its kind's activation list and nowhere else, a deactivation takes it off
// every list of the network; an object whose definition is off is not activated at all.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/type_codes.h"
#include "engine/networks/cv_network.h"
#include "engine/tests/support/test_cigi.h"
#include "engine/tests/support/test_feditems.h"
#include "engine/tests/support/test_pdus.h"
#include "engine/tests/support/test_sockets.h"

namespace {

// A network of one object of a kind, with the world that holds its definition.
struct OneObject {
  std::shared_ptr<void> world;
  Cv_Network* net = nullptr;
  Cv_NetObject* object = nullptr;
};

OneObject oneSocket(int off) {
  SocketSpec spec;
  spec.name = "obj";
  spec.port = freeLoopbackPort(1);
  spec.disabled = off;
  auto world = std::make_shared<SocketWorld>(std::vector<SocketSpec>{spec});
  Cv_Network* net = world->makeNetwork();
  return {world, net, world->socket(net, "obj")};
}

OneObject onePdu(int off) {
  PduSpec spec;
  spec.name = "obj";
  spec.disabled = off;
  auto world = std::make_shared<PduWorld>(std::vector<SocketSpec>{}, std::vector<PduSpec>{spec});
  Cv_Network* net = world->makeNetwork();
  return {world, net, world->pdu(net, "obj")};
}

OneObject oneFedItem(int off) {
  FedSpec spec;
  spec.name = "obj";
  spec.off = off;
  auto world = std::make_shared<FedWorld>(std::vector<FedSpec>{spec});
  Cv_Network* net = world->makeNetwork();
  return {world, net, world->item(net, "obj")};
}

OneObject onePacket(int off) {
  auto world = std::make_shared<CigiWorld>(std::vector<PktSpec>{PktSpec("obj", 1, off, true, -1)});
  Cv_Network* net = world->makeNetwork();
  return {world, net, world->pkt(net, "obj")};
}

// The names of the network's lists that hold the object, "activation" for the activation
// list of its kind (the sockets' is their connection list).
std::string listsHolding(Cv_Network* net, Cv_NetObject* o) {
  Cv_Socket* socket = dynamic_cast<Cv_Socket*>(o);   // the sockets' lists hold sockets only
  std::string found;
  auto note = [&found, o](const char* name, bool holds) {
    if (holds) found += std::string(found.empty() ? "" : " ") + name;
  };
  note("activation", net->feditems.activation.hasElem(o) || net->sockets.connectList.hasElem(socket) ||
                         (net->dis && net->dis->activation.hasElem(o)) ||
                         (net->cigi && net->cigi->activation.hasElem(o)));
  note("cycle", net->feditems.cycleWait.hasElem(o) || net->sockets.cycleWait.hasElem(socket) ||
                    (net->dis && net->dis->cycleWait.hasElem(o)) ||
                    (net->cigi && net->cigi->cycleWait.hasElem(o)));
  note("event", net->feditems.eventWait.hasElem(o) || net->sockets.eventWait.hasElem(socket) ||
                    (net->dis && net->dis->eventWait.hasElem(o)) ||
                    (net->cigi && net->cigi->eventWait.hasElem(o)));
  note("listen", net->sockets.listenList.hasElem(socket));
  if (net->cigi) {
    note("fact", net->cigi->factWait.hasElem(o));
    note("condition", net->cigi->conditionWait.hasElem(o));
  }
  return found;
}

struct Kind {
  const char* name;
  int type;
  std::function<OneObject(int off)> make;
};

const Kind kKinds[] = {
    {"socket", TT_Socket, oneSocket},
    {"DIS PDU", TT_DisPdu, onePdu},
    {"federation item", TT_FedItem, oneFedItem},
    {"CIGI packet", TT_CigiPkt, onePacket},
};

TEST(NetObject, ActivationThenDeactivationLeavesNoWaitListEntryForEveryKind) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    OneObject one = kind.make(0);
    ASSERT_NE(one.object, nullptr);
    EXPECT_EQ(one.object->type, kind.type);
    EXPECT_STREQ(one.object->getName(), "obj");
    ASSERT_EQ(listsHolding(one.net, one.object), "");
    EXPECT_EQ(one.object->activate(nullptr, nullptr), 1);
    EXPECT_EQ(one.object->disabled, 0);
    EXPECT_EQ(listsHolding(one.net, one.object), "activation");
    EXPECT_EQ(one.object->activate(nullptr, nullptr), 1);
    EXPECT_EQ(listsHolding(one.net, one.object), "activation") << "held once";
    EXPECT_EQ(one.object->deactivate(DONE), DONE) << "the reason comes back";
    EXPECT_EQ(listsHolding(one.net, one.object), "");
    delete one.net;
  }
}

TEST(NetObject, AnObjectWhoseDefinitionIsOffIsNotActivated) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    OneObject one = kind.make(1);
    ASSERT_NE(one.object, nullptr);
    EXPECT_TRUE(one.object->definitionOff());
    EXPECT_EQ(one.object->disabled, 1) << "disabled when it took its definition";
    EXPECT_EQ(one.object->activate(nullptr, nullptr), 0);
    EXPECT_EQ(one.object->disabled, 1);
    EXPECT_EQ(listsHolding(one.net, one.object), "");
    delete one.net;
  }
}

}  // namespace
