#include "hxf_container.h"

#include "hxf_os.h"

BaseContainer::BaseContainer() { t_HXFOS->container->Init(&store_, -1, nullptr); }
BaseContainer::BaseContainer(int32 id) { t_HXFOS->container->Init(&store_, id, nullptr); }
BaseContainer::BaseContainer(const BaseContainer& c) {
  t_HXFOS->container->Init(&store_, -1, &c.store_);
}
BaseContainer::~BaseContainer() { t_HXFOS->container->Destroy(&store_); }
int32 BaseContainer::GetId() const { return t_HXFOS->container->GetId(&store_); }
int32 BaseContainer::GetType(int32 id) const { return t_HXFOS->container->GetType(&store_, id); }
int32 BaseContainer::GetLong(int32 id, int32 def) const {
  return t_HXFOS->container->GetLong(&store_, id, def);
}
void BaseContainer::SetLong(int32 id, int32 value) {
  t_HXFOS->container->SetLong(&store_, id, value);
}
double BaseContainer::GetReal(int32 id, double def) const {
  return t_HXFOS->container->GetReal(&store_, id, def);
}
void BaseContainer::SetReal(int32 id, double value) {
  t_HXFOS->container->SetReal(&store_, id, value);
}
