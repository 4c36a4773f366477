#pragma once
// Lays the grid column catalogue (tables/TabCatalogo.h) and the pick lists
// (tables/TabListas.h) on the lookup-table screen's grids. The screen calls these
// after every opening, filter, title click and save: a grid that takes its data
// source again rebuilds its columns and loses their lists.
#include <QString>

#include "common/SessaoPrograma.h"
#include "tables/TabCatalogo.h"
#include "tables/TabListas.h"

class TDBGrid;
class TTabela;

// The catalogue entry of Tabela on the main grid (the open dataset it shows) and,
// for master/detail entries, on the detail grid (AuxGen of the module). The fields
// an entry builds itself are built once while CamposCriados is empty (then it holds
// "S"). A key without an entry leaves the columns as the dataset gives them.
// Returns the cell painter the entry installs (empty for none).
QString AplicaCatalogoGrade(TDBGrid* Grade, TTabela* Modulo, const QString& Tabela, QString& CamposCriados,
                            const ContextoCatalogo& Contexto = ContextoCatalogo::DaSessao(SessaoDoPrograma()),
                            TDBGrid* GradeDetalhe = nullptr);

// The columns a screen gets as it opens without a table key: the registers 1200
// and 1210 of their shared table, by position (nothing for any other statement).
void AplicaLayoutAbertura(TDBGrid* Grade, TTabela* Modulo);

// The pick lists of what the grid shows (its dataset's name, or the table of
// TabGen's statement). A list naming a column the grid lacks is skipped with a log
// line.
void AplicaListasGrade(TDBGrid* Grade, ContextoListas Contexto = ContextoListas::DaSessao(SessaoDoPrograma()));
