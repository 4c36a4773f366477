#pragma once
// The date-time value of the system: days since 30/12/1899 with the time of day as
// the fraction (0 is 30/12/1899 00:00, 1.5 is 31/12/1899 12:00). Stored values,
// date arithmetic ("a date + 30") and the fall-back dates of the conversions all
// count on this representation.
using TDateTime = double;
