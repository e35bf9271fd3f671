/* Calls the exported routine from C with its 22 arguments and checks that every output is filled. */
#include "int_lou/int_lou_az0.h"

#include <math.h>
#include <stdio.h>

#define COUNT 19

static int failures = 0;

static void check(int condition, const char* what, double value) {
  if (!condition) {
    printf("FAILED: %s (%.9g)\n", what, value);
    ++failures;
  }
}

struct Outputs {
  float tau_dif_f, abs_dif_f, rho_dif_f, tau_dif_b, abs_dif_b, rho_dif_b;
  float tau_dd_f[COUNT], tau_d_dif_f[COUNT], abs_f[COUNT], rho_d_dif_f[COUNT];
  float tau_dd_b[COUNT], tau_d_dif_b[COUNT], abs_b[COUNT], rho_d_dif_b[COUNT];
};

static void call(const char* device, int device_length, float length, float distance, float angle, float abs_out,
                 float abs_in, float tau, struct Outputs* o) {
  float* all = (float*)o;
  size_t i;
  for (i = 0; i < sizeof *o / sizeof(float); ++i) all[i] = NAN; /* any output left unwritten stays NaN */
  int_lou_az0(device, &length, &distance, &angle, &abs_out, &abs_in, &tau, &o->tau_dif_f, &o->abs_dif_f,
              &o->rho_dif_f, o->tau_dd_f, o->tau_d_dif_f, o->abs_f, o->rho_d_dif_f, &o->tau_dif_b, &o->abs_dif_b,
              &o->rho_dif_b, o->tau_dd_b, o->tau_d_dif_b, o->abs_b, o->rho_d_dif_b, device_length);
}

static void check_filled(const struct Outputs* o, const char* what) {
  const float* all = (const float*)o;
  size_t i;
  for (i = 0; i < sizeof *o / sizeof(float); ++i) {
    check(isfinite(all[i]) && all[i] >= -1e-6f && all[i] <= 1.0f + 1e-6f, what, all[i]);
  }
}

int main(void) {
  struct Outputs o;
  int p;

  /* Black flat slats as wide as their pitch: crossed strings give sqrt(2) - 1 for diffuse light, and
   * in the infrared the layer's effective emissivity is what it does not pass. */
  call("h", 1, 25.0f, 25.0f, 0.0f, 1.0f, 1.0f, 0.0f, &o);
  check_filled(&o, "black slats filled");
  check(fabs(o.tau_dif_f - (sqrt(2.0) - 1.0)) < 1e-6, "black slats tau_dif front", o.tau_dif_f);
  check(fabs(o.tau_dif_b - (sqrt(2.0) - 1.0)) < 1e-6, "black slats tau_dif back", o.tau_dif_b);
  check(fabs(o.abs_dif_f - (2.0 - sqrt(2.0))) < 1e-6, "black slats emissivity front", o.abs_dif_f);
  check(fabs(o.abs_dif_b - (2.0 - sqrt(2.0))) < 1e-6, "black slats emissivity back", o.abs_dif_b);
  for (p = 1; p < COUNT - 1; ++p) {
    const double theta = (90.0 - 10.0 * p) * 3.14159265358979323846 / 180.0;
    const double gap = 1.0 - fabs(tan(theta));
    check(fabs(o.tau_dd_f[p] - (gap > 0 ? gap : 0)) < 1e-6, "tau_dd front in profile order", o.tau_dd_f[p]);
  }
  check(o.tau_dd_f[0] == 0.0f && o.tau_dd_b[COUNT - 1] == 0.0f, "no transmission at +-90", o.tau_dd_f[0]);

  /* Semi-transparent slats and pleats: every output written, the upper case and a blank-padded code
   * accepted. */
  call("h", 1, 16.0f, 14.0f, 45.0f, 0.3f, 0.5f, 0.1f, &o);
  check_filled(&o, "slats filled");
  check(fabs(o.tau_dd_f[9] - (1.0 - 16.0 / 14.0 * sqrt(0.5))) < 1e-6, "slats tau_dd at 0 degrees", o.tau_dd_f[9]);
  check(fabs(o.tau_dif_f + o.rho_dif_f + o.abs_dif_f - 1.0) < 1e-6, "slats diffuse balance", o.abs_dif_f);
  call("P ", 2, 30.0f, 0.0f, 60.0f, 0.3f, 0.5f, 0.1f, &o);
  check_filled(&o, "pleats filled");
  check(o.tau_dd_f[9] == 0.0f && o.rho_d_dif_f[9] > 0.0f, "pleats scatter everything", o.tau_dd_f[9]);

  /* An unknown device and an invalid geometry read as an opaque black layer. */
  call("x", 1, 16.0f, 14.0f, 45.0f, 0.3f, 0.5f, 0.1f, &o);
  check_filled(&o, "unknown device filled");
  check(o.tau_dif_f == 0.0f && o.abs_dif_f == 1.0f && o.abs_f[9] == 1.0f, "unknown device opaque", o.tau_dif_f);
  call("h", 1, 16.0f, 0.0f, 45.0f, 0.3f, 0.5f, 0.1f, &o);
  check_filled(&o, "zero pitch filled");
  check(o.tau_dif_b == 0.0f && o.tau_dd_b[9] == 0.0f && o.abs_dif_b == 1.0f, "zero pitch opaque", o.tau_dif_b);

  if (failures == 0) printf("int_lou_az0 from C: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
