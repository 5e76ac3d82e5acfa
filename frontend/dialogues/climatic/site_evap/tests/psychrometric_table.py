#!/usr/bin/python3
# The psychrometric constant by altitude as the FAO-56 tables give it (Chapter 3, equations 7
# and 8; Annex 2, Table 2.2): P = 101.3 ((293 - 0.0065 z) / 293)^5.26 kPa and
# gamma = cp P / (epsilon lambda), cp = 1.013e-3 MJ/kg/degC, epsilon = 0.622, lambda = 2.45 MJ/kg,
# rounded to three decimals as the table prints it, every 100 m from 0 to 4000 m. Run once; its
# output is the table in site_evap_constants_test.cpp.
for z in range(0, 4001, 100):
    p = 101.3 * ((293.0 - 0.0065 * z) / 293.0) ** 5.26
    gamma = 1.013e-3 * p / (0.622 * 2.45)
    print("{%d, %.3f}," % (z, gamma))
