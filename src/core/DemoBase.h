#pragma once

#include <QString>

class Dialogue;

// The demo canteen, built from data/demo.txt through the core's own operations.
namespace DemoBase {

// Creates startFolder/base/dataDemo.bcs; refuses to overwrite an existing one.
// Names the demo organisation in vedorin.ini unless a name is set there.
void create(const QString &startFolder, Dialogue &dialogue);

} // namespace DemoBase
