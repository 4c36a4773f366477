#pragma once
// The stock adjustment window " Ajuste de Estoque" (TEstoqueAjuste): the list of
// a company's products with the balance each must have after a count, typed on
// page "Padrão", scanned one unit at a time on page "Concumitante", captured
// from the register or imported from a data collector's count file, searched,
// printed, and posted ("Executar"). The rules are in stock/EstoqueAjusteRegras.h.
#include <QList>
#include <QString>
#include <functional>

#include "common/SessaoPrograma.h"
#include "platform/gui/KvForm.h"
#include "stock/EstoqueAjusteRegras.h"
#include "stock/gui/ui_EstoqueAjuste.h"

class QTableWidget;

class QLineEdit;

// The capture filters of the adjustment windows: entering the group, the
// subgroup or the supplier drops the list of its table under the edit.
void ListasDaCapturaAjuste(QLineEdit* Grupo, QLineEdit* SubGrupo, QLineEdit* Fornecedor);

class TEstoqueAjuste : public TForm, public Ui::TEstoqueAjuste {
  Q_OBJECT
public:
  explicit TEstoqueAjuste(QWidget* owner = nullptr);

  // Asks for the recount first, opens the list and shows the window modally.
  void MostraAjuste();
  void FormCreate(QObject* Sender);

  void AjusteSigaClick(QObject* Sender);
  void AjusteSaidaClick(QObject* Sender);
  void IncluirClick(QObject* Sender);
  void GravarClick(QObject* Sender);
  void CancelarClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void LimparClick(QObject* Sender);
  void CapturaSigaClick(QObject* Sender);
  void BuscaSigaClick(QObject* Sender);
  void ImportarClick(QObject* Sender);
  void ImpressaoSigaClick(QObject* Sender);
  void ImConfigSalvarClick(QObject* Sender);
  void CbEmpresaChange();
  void EdCodigoEnter();
  void TituloClick(int Coluna);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);

  // The rows the grid of the current page shows.
  const QList<LinhaAjuste>& Linhas() const { return linhas_; }
  QTableWidget* GradeAtual() const;

private:
  void carrega(const QList<LinhaAjuste>& Linhas);
  void recarrega();
  void mostraLinha(int Linha);
  void celulaMudou(int Linha, int Coluna);
  bool gravaPendente();
  // The row being typed stored when it names a product, else dropped; false
  // when its store was refused (told, the row kept as typed).
  bool guardaPendente();
  bool mostra(const AvisoAjuste& Aviso);
  void progresso(int Feitos, int Total);
  void escondePaineis();
  // The program's session the window works in, taken when it opens.
  const SessaoPrograma sessao_ = SessaoDoPrograma();
  QList<LinhaAjuste> linhas_;
  // The count file layout as the settings panel showed it: its save writes
  // only what was changed since.
  LayoutContagem layoutLido_;
  int pendente_ = -1;  // the row being typed (not stored yet or changed)
  bool mostrando_ = false;
  QString ordem_ = QStringLiteral("codigo");
  QString empresaAnterior_;
};

// After the adjustment window: a marker "sigaajuste.db" in the program folder
// asks for a recount; it is deleted and the recount's short run follows. True
// when it ran. Nothing in this program writes the marker.
bool RecontaSePedidaAposAjuste();

// The listing of the adjustment list (the report kit's generic list report),
// installed by the program; until then nothing is printed. Foco: the control
// focused again when the preview closes.
using ImpressaoListagemAjuste = std::function<void(const RelatorioAjuste& Relatorio, QWidget* Foco)>;
void DefineImpressaoListagemAjuste(ImpressaoListagemAjuste Impressao);
// Prints a listing through the installed printer (the transfer window's too).
void ImprimeListagemEstoque(const RelatorioAjuste& Relatorio, QWidget* Foco);
