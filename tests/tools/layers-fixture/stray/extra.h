// A file that the table does not name.
#pragma once
