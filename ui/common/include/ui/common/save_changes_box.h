#pragma once

#include <QString>

class QWidget;

// What the user chose for a document's unsaved changes.
enum class SaveChangesChoice { kSave, kDiscard, kCancel };

// Asks whether to save a document's changes, in a German box titled `title`: Speichern (the
// default), Verwerfen or Abbrechen (also Escape). Every document window asks it the same way.
SaveChangesChoice AskSaveChangesInBox(QWidget* parent, const QString& title,
                                      const QString& question);
