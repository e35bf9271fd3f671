#ifndef QOR_INT_LOU_AZ0_H
#define QOR_INT_LOU_AZ0_H
/* The view-factor routine of slatted and pleated shadings, exported from libint_lou.so.
 *
 * Every argument is passed by address except the last, the length of the text of the first.
 * device: "h" for slats, "p" for pleats (either case, trailing blanks allowed).
 * Inputs: slat width (or facet length) and slat pitch in one unit, slat tilt (or pleat opening angle)
 * in degrees, absorptance of the outdoor face, absorptance of the indoor face, slat transmittance.
 * Outputs, for front (outdoor side) and back (indoor side) incidence: the diffuse transmittance,
 * absorptance and reflectance, then four arrays of 19 entries, entry p for the profile angle
 * 90 - 10 p degrees: direct-to-direct transmittance, direct-to-diffuse transmittance, absorptance
 * and direct-to-diffuse reflectance.
 *
 * The routine has no result: an unknown device, an invalid geometry or an input that is not a finite
 * number leaves an opaque black layer (transmittances and reflectances 0, absorptances 1); a null
 * output is skipped. When the routine cannot get the memory it computes with, it writes NaN to every
 * output instead, which no input gives otherwise: a caller tells the failure by any one of them. */

#ifdef __cplusplus
extern "C" {
#endif

void int_lou_az0(const char* device, const float* slat_length, const float* slat_distance,
                 const float* angle, const float* absorptance_outdoor_face,
                 const float* absorptance_indoor_face, const float* slat_transmittance,
                 float* tau_dif_front, float* absorptance_dif_front, float* rho_dif_front,
                 float* tau_dd_front, float* tau_d_dif_front, float* absorptance_front,
                 float* rho_d_dif_front, float* tau_dif_back, float* absorptance_dif_back,
                 float* rho_dif_back, float* tau_dd_back, float* tau_d_dif_back,
                 float* absorptance_back, float* rho_d_dif_back, int device_length);

#ifdef __cplusplus
}
#endif

#endif
