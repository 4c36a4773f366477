#pragma once
// The professionals' register (dentists, doctors, veterinarians, lawyers by the
// trade profile): the professionals with their complementary data and weekly
// hours in three periods a day, each weekday's agenda, and the generation of the
// empty slots of a period. The rules are in organizer/ClDentistaRegras.h; the
// form only wires them.
#include <QList>

#include "organizer/ClDentistaRegras.h"
#include "organizer/gui/ui_ClDentista.h"
#include "platform/gui/KvForm.h"

class TTabelaDentista : public TForm, public Ui::TTabelaDentista {
  Q_OBJECT
public:
  explicit TTabelaDentista(QWidget* owner = nullptr);

  // Checks the profile's right to see the table, loads it and shows it modally.
  void EditarDentista();

  void IncluirClick();
  void EditarClick();
  bool GravarClick();
  void CancelarClick();
  void ExcluirClick();
  void MontarClick();
  void SigaMontagemClick();
  void ExcluirAgendaClick();
  // The search panel: the first professional whose name starts with the text.
  void PesquisarClick();
  void SigaPesquisarClick();
  // The print panel: the choice of listing, none of which this window produces.
  void ImprimirClick();

  const QList<Dentista>& Dentistas() const { return dentistas_; }
  const PerfilDentista& Perfil() const { return perfil_; }

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void carrega(const QString& Nome = QString());
  void mostraAtual();
  void mostraAgenda();
  void horaMudou(QTableWidgetItem* i);
  void editando(bool Sim);
  void fechaPainel(QWidget* Painel);
  // A typed date that is no date is cleared and told.
  void dataNula(QLineEdit* Campo);
  Dentista* atual();

  PerfilDentista perfil_;
  QList<Dentista> dentistas_;
  QList<SlotAgenda> agenda_;  // the weekday's slots as the agenda grid shows them
  Dentista novo_;
  bool incluindo_ = false, emEdicao_ = false, preenchendo_ = false;
  QString antigo_;
  Dentista lido_;  // the professional as read when the edit began: the save writes what changed since
};

// AbreTabelaPeloNome's "dentista" and the customer register's doctor link.
void InstalaEditarDentista();
