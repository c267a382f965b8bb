#pragma once
// Every allocation the program makes through operator new, counted.
long allocation_count();
