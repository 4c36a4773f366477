#pragma once
// The program body: the start-up of Kelvor Caixa from the splash to the main form.
//
// In order: the splash (its version box first) with a gauge of 15 steps; the main
// form, created first so that it is the program's main form; the global state's
// creation (separators, alert window, printer check, start values, program folder,
// folder tree and pictures, connection module, timer module, printer list); the
// running module's identity, whose writing of the active area activates the
// database and applies the theme; the schema module and its start-up checks. The
// main form's first show then frees the splash and runs the start-up maintenance.
// The splash caption names the step under way.
#include <QString>
#include <memory>

class TGenericoDb;
class TKvDb;
class TKvTempo;
class TMarketing;
class TMenuPrincipal;

// The splash window while the start-up shows it; nullptr before and once the
// main form has freed it.
TMarketing* Abertura();
// Rewrites the splash caption (nothing without the splash).
void LegendaAbertura(const QString& Legenda);
// One step done: the splash gauge advances (never past its maximum) and, with
// Mensagens, pending window messages run so that it repaints.
void AvancaAbertura(bool Mensagens = true);
// Hides and frees the splash; a failure while freeing it is ignored.
void FechaAbertura();

// The windows of the program behind the services of the lower layers: messages
// and dialogs, the progress window, the database location dialog, the report
// output and report windows, the right-click help menu.
void InstalaTelasDoPrograma();
// The sales menu's till button: in the till modules the till becomes the active
// system; the main form is minimised and the till of the workstation's business
// type opens (none for a type without one).
void AbreCaixaDoMenu();

class TPartidaKelvor {
public:
  // Pasta is the program folder (the current folder when the program starts).
  explicit TPartidaKelvor(QString Pasta);
  ~TPartidaKelvor();
  TPartidaKelvor(const TPartidaKelvor&) = delete;
  TPartidaKelvor& operator=(const TPartidaKelvor&) = delete;

  // Runs the start-up up to the message loop. A failure ends it by its exception:
  // EAbort after the messages of a step that could not go on, kv::EProgramaEncerrado
  // where a step ends the program.
  void Executa();
  // The main form (null before Executa creates it).
  TMenuPrincipal* MenuPrincipal() const;

  // The create handler of the global state (its twelve steps).
  void CriaVariaveis();

private:
  QString pasta_;
  TMenuPrincipal* menu_ = nullptr;
  std::unique_ptr<TKvDb> db_;
  std::unique_ptr<TKvTempo> tempo_;
  std::unique_ptr<TGenericoDb> generico_;
};

// main()'s work once the application object exists: the start-up in the current
// folder and the message loop; the program's exit code.
int ExecutaKelvor();
