#pragma once
// The services of the global state that many screens share: the user lists, the
// picture lists of the restaurant screens, the company filter of datasets, the
// runner of multi-statement SQL scripts and the end of the running module. (The
// right-click help menu, the help pages and the training videos are the shared
// screens' routines: common/gui/UntFuncoesGenericasForm.h.)
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class TDataSet;
class TGauge;
class TZConnection;

// Fills the five user lists of the global state (LbxUsuarios with its sector
// headings, LbxSetor, LbxUsuariosAtivos, LbxUsuariosTotal, LbxUsuariosProjeto) and the
// logged user's 32 x 32 photo; the list Equipe32 is cleared.
void MontaUsuarios();
// The food pictures: the built-in ones followed by those of table imgfastfood.
QList<QImage> MontaImagemFast();
// The product-group pictures: the built-in ones followed by those of imggrupofastfood.
// Itens, when given, receives one caption and picture number per item of the list
// view: without PorGrupo one per picture (0, 1, 2 ...), with PorGrupo one per product
// group (its name, its picture number).
struct ItemImagem {
  QString Caption;
  int Imagem = 0;
};
QList<QImage> MontaImagemGrupoFast(QList<ItemImagem>* Itens = nullptr, bool PorGrupo = false);
// Record filter of the screens: accepts a row whose Empresa is a company the
// logged user may see.
void FiltrarEmpresa(TDataSet* DataSet, bool& Accept);

// Runs the script held in Variaveis->MemoX on Conexao, statement by statement (a
// line reading "go" ends each), advancing Gauge when one is given. A failure to
// connect or of the script asks whether to keep trying ("SIM" starts again); the
// table names the script in the question. True when the script ran; the connection
// is closed at the end.
bool ExecutaScriptSql(TZConnection* Conexao, TGauge* Gauge, const QString& Tabela);
// The gauge of the running script (the last one given; null without one).
extern TGauge* GaugeScript;

// The end of the running module: deletes the module marker files, makes the
// automatic backup when this workstation has it on, offers the copy of the backup
// off the machine, stops the clock timer and clears the logged user's activity mark.
void EncerraModulo();

// What the module end reaches in modules built elsewhere; the program installs
// them at start-up, and each does nothing until then.
struct ServicosRotinas {
  // The backups of the module end: Tipo "zip" or "scp", kind 3, base folder.
  std::function<void(const QString& Tipo, int Modo, const QString& Pasta)> Backup;
  // The offer of a copy of the backup off the machine.
  std::function<void()> FazBackup;
  // Switches the clock timer of the timer module on or off.
  std::function<void(bool Ligado)> TimerRelogio;
};
ServicosRotinas& ServicosDasRotinas();
