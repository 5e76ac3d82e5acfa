* A compressed system file of 200,000 cases x 50 variables for the SPSS benchmark:
* an identifier, 20 whole numbers (most compress to one code), 23 reals, a date with
* labels-free values, and 5 strings of 12 bytes.
SET SEED=20261213.
INPUT PROGRAM.
VECTOR n(20, F4.0).
VECTOR x(23, F10.4).
STRING s1 TO s5 (A12).
LOOP #i = 1 TO 200000.
COMPUTE id = #i.
LOOP #j = 1 TO 20.
COMPUTE n(#j) = TRUNC(UNIFORM(200)) - 50.
END LOOP.
LOOP #j = 1 TO 23.
COMPUTE x(#j) = NORMAL(100).
END LOOP.
COMPUTE day = DATE.DMY(1, 1, 1990) + TRUNC(UNIFORM(10000)) * 86400.
COMPUTE s1 = CONCAT('name', STRING(MOD(#i, 997), F4.0)).
COMPUTE s2 = 'constant'.
COMPUTE s3 = STRING(TRUNC(UNIFORM(1e9)), F12.0).
COMPUTE s4 = CONCAT('k', STRING(MOD(#i, 13), F2.0)).
COMPUTE s5 = ''.
END CASE.
END LOOP.
END FILE.
END INPUT PROGRAM.
FORMATS id (F8.0) day (DATE11).
SAVE OUTFILE='bench.sav' /COMPRESSED.
