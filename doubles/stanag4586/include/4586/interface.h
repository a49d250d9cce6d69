// The interface a vehicle's component gives the STANAG 4586 link (`Interface4586`): the generated
// VSM looks it up on the player. The library only declares it; a database's component derives
// from it.
#pragma once

class Interface4586 {
 public:
  virtual ~Interface4586() = default;
};
