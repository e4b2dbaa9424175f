// SPDX-License-Identifier: GPL-3.0-or-later
/* Entry points of the ZVK2 USB driver library (stand-in: libZvkCommX.so).
   C linkage, the platform's default calling convention. The names, with their leading
   underscore, are those the program looks up; they are fixed by the driver. */
#ifndef ZVKCOMMX_H
#define ZVKCOMMX_H

#include <stdint.h>

#if defined(__GNUC__)
#define ZVKCOMMX_API __attribute__((visibility("default")))
#else
#define ZVKCOMMX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the device named by a zero-terminated UTF-16 text ("PylexZVK2-0"); 0 on failure. */
ZVKCOMMX_API uint32_t _SetPortOpen(const uint16_t* deviceName);
ZVKCOMMX_API int32_t _ChangeVitesse(uint32_t handle, int32_t speed);
ZVKCOMMX_API int32_t _LanceTHREAD(uint32_t handle); /* starts the driver's reception */
ZVKCOMMX_API int32_t _IsRunTHREAD(void);            /* 1 while the reception runs, else 0 */
ZVKCOMMX_API int32_t _StopTHREAD(void);
ZVKCOMMX_API int32_t _SetPortClose(uint32_t handle);
ZVKCOMMX_API int32_t _SendH8(const uint8_t* buffer,
                             int32_t count); /* queues count bytes; returns count */
ZVKCOMMX_API int32_t _EmptyBuffer(void);     /* non-zero while bytes remain to be sent */
ZVKCOMMX_API int32_t _GetLenH8(void);        /* received bytes waiting */
ZVKCOMMX_API int32_t _GetH8(uint8_t* buffer, int32_t count,
                            int32_t reserved); /* copies at most count */
ZVKCOMMX_API int32_t _StopAcquiLENTE(void);    /* ends a reading the interface is still sending */
/* Present for the program's look-up; it never calls them. */
ZVKCOMMX_API int32_t _GetVersion(void);
ZVKCOMMX_API int32_t _LanceGenerateur(uint32_t handle, int32_t frequency);
ZVKCOMMX_API int32_t _StopGenerateur(uint32_t handle);

#ifdef __cplusplus
}
#endif

#endif
