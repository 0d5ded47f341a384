#pragma once

// Registers the library classes the documents import: "ORV.VoHttpManager" 1.0 and
// "ORV.Operating" 1.0 and "ORV.ProgressGauge" 1.0 (creatable) and "ORV.DataManager" 1.0
// (the settings singleton); installs the gauge's accessibility interface.
void registerOrvQmlTypes();
