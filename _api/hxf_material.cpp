/*
 * Has the host's document group create a material and recasts the node.
 */
#include "hxf_material.h"

#include "hxf_os.h"

BaseMaterial* BaseMaterial::Alloc() {
  return HxfHandleOf<BaseMaterial>(t_HXFOS->document->MaterialAlloc());
}
