// The example's dialog template and its control ids.
#pragma once

#define IDD_SHAPE 200
#define IDC_SHAPE_BOX 1000
#define IDC_SHAPE_SUMMARY 1001

// Registers the dialog template; call it once before the dialog is created.
void RegisterShapeResources();
