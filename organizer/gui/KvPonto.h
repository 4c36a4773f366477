#pragma once
// The time clock "Ponto Eletrônico": on "Registro de Ponto" an employee picks his
// name, types his password and confirms the punch the server's clock stamps; on
// "Acesso Completo" a supervisor builds an employee's sheet for a period, adjusts
// its days with a registered occurrence and prints it. The rules are in
// organizer/KvPontoRegras.h; the form only wires them.
#include "organizer/KvPontoRegras.h"
#include "organizer/gui/ui_KvPonto.h"
#include "platform/gui/KvForm.h"

class ERecusaLancamento;
class QLineEdit;
class QPushButton;

class TPontoEletronico : public TForm, public Ui::TPontoEletronico {
  Q_OBJECT
public:
  explicit TPontoEletronico(QWidget* owner = nullptr);

  // Enter in the password: checks it and prepares the punch due.
  void EntraSenha();
  // "&Siga": stamps the prepared punch and closes.
  void SigaClick();
  // "Montar": the sheet of the chosen employee and period.
  void BtMontarFolhaPontoClick();
  // "&Salvar": saves the adjusted row being edited.
  bool GravarClick();
  // "Cance&Lar": drops the pending edits of both grids.
  void CancelarClick();
  // "Imprimir": the printed sheet in the report preview.
  void PreviewClick();
  void BtOcorrenciaClick();

  const FolhaPonto& Folha() const { return folha_; }
  const PreparoBatida& Preparo() const { return preparo_; }

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void pgChange();
  void cbNomeChange();
  void registraAgora();
  void cbFuncionarioChange();
  void preencheGrades();
  void mostraTotais();
  void mostraDetalhe();
  void itemPontoMudou(QTableWidgetItem* i);
  void itemAjusteMudou(QTableWidgetItem* i);
  bool gravaPrevisto();
  void ocorrenciaF3();
  QLineEdit* campoBatida(BatidaPonto b) const;
  QPushButton* sigaBatida(BatidaPonto b) const;
  QDate inicio() const;
  QDate fim() const;

  void releDiaPonto(int Linha);
  bool diaRecusadoPonto(const ERecusaLancamento& Recusa);
  FolhaPonto folha_;
  PreparoBatida preparo_;
  FuncionarioPonto funcionario_;
  QDate hoje_;
  bool mostrado_ = false, preenchendo_ = false;
  bool podeOcorrencia_ = false, alteraPrevisto_ = false, alteraAjuste_ = false, administra_ = false;
  int pendentePonto_ = -1, pendenteAjuste_ = -1;
};

// The time-clock icon and the till's "Ponto eletrônico": the window, modal.
void AbrePontoEletronico();
