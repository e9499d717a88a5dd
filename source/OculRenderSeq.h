// The sequence job: one render of the whole sequence per rig camera, the range left to the
// renderer and the render settings.
#ifndef OCUL_RENDERSEQ_H
#define OCUL_RENDERSEQ_H

#include "OculJob.h"

// The overall progress over the eight cameras.
void OculSeqProgressHook(double p, RENDERPROGRESSTYPE type, void* data);

class OculSeqThread : public OculJob {
 public:
  // Tells the console of each escape key event it stops on.
  Bool TestDBreak() override;
  void Main() override;
  const char* GetThreadName() override { return "OculSeqThread"; }
};

#endif
