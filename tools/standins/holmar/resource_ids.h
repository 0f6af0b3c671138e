// String ids shared by Holmar.exe and its resource modules: a translated module must use
// the same ids, since the program looks strings up by id in whichever module it picked.
#pragma once

#define IDS_GREETING 1
