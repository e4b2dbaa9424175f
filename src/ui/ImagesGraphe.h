// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace vilmaro {
class TvueGraphe;
}

// The window's commands for the plot as a picture: "Enregistrer le graphe…" (PNG at the
// plot's size, at scale 2 or at a chosen size and scale, or SVG), "Copier le graphe" and
// "Imprimer…" with its preview. Each draws through the plot view, so the picture is what the plot
// area shows.
namespace images_graphe {

// The save dialog, then the file; an error is shown in a box. The file's name when saved.
QString Enregistre(QWidget* parent, vilmaro::TvueGraphe& vue, QSize taille);
void Copie(vilmaro::TvueGraphe& vue, QSize taille);
// titre: what the page's heading says (the mode); the date follows it.
void Imprime(QWidget* parent, vilmaro::TvueGraphe& vue, const QString& titre);

} // namespace images_graphe
