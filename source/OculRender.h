// The render job: the frame range of the active render settings, frame by frame, each frame
// through the eight rig cameras into their folders.
#ifndef OCUL_RENDER_H
#define OCUL_RENDER_H

#include "OculJob.h"

// The overall progress runs over every render of the run, so that it never goes back, stays
// below 1 while renders remain and is 1 once the last camera of the last frame has rendered.
void OculProgressHook(double p, RENDERPROGRESSTYPE type, void* data);

class OculThread : public OculJob {
 public:
  Bool TestDBreak() override { return EscapePressed(); }
  void Main() override;
  const char* GetThreadName() override { return "OculThread"; }

 private:
  // Renders the frame at t, numbered in the record, through every camera until the job is
  // stopped; false when a camera is missing.
  Bool RenderFrame(const BaseTime& t, OculJobSettings& settings, const OculOutput& output,
                   RenderProgressData& record);
};

#endif
