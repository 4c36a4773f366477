#pragma once
// The PIS/COFINS detail of a movement item (TFormDetalheItem, "Tributo PIS /
// COFINS"): the codes and kinds of PIS, COFINS and their substitution, the
// credit and withholding codes, and, when the network option "editarbaseeicms"
// is on, the item's and the note's ICMS values (read-only once the note is
// authorised, in contingency or cancelled). "Gravar" saves item and header
// together; closing with an empty code drops the changes, closing with
// changes asks whether to save. The rules are in stock/EstSaiComplementoRegras.h.
#include <optional>

#include "platform/gui/KvForm.h"
#include "stock/EstMovSessao.h"
#include "stock/EstSaiComplementoRegras.h"
#include "stock/gui/ui_EstSaiComplemento.h"

class TFormDetalheItem : public TForm, public Ui::TFormDetalheItem {
  Q_OBJECT
public:
  explicit TFormDetalheItem(const SessaoMovimento& Sessao, QWidget* owner = nullptr);

  // Loads the item (recno, type code, description, header recno or empty;
  // the item table the caller shows it from, when it knows it) and shows the
  // window modally; false when the item does not exist.
  bool CarregarDetalhe(const QString& RecnoItem, const QString& Tipo, const QString& Descricao,
                       const QString& RecnoCabecalho, const QString& TabelaItens = QString());
  // Saves item and header; false when a question or a code stopped it.
  bool BtSalvarClick();
  const std::optional<piscofinsmov::DetalheItem>& Documento() const { return doc_; }

private:
  struct CampoDetalhe;
  void mostra();
  // A closed note: every edit read-only and silver, the kind combos off.
  void fechaParaEdicao();
  void leCampos();
  void aplicaGrupo(const piscofinsmov::EstadoGrupo& E, const piscofinsmov::ColunasTributo& Col);
  void tipoMudou(bool Cofins, bool St);
  void codigoDigitado(bool Cofins);
  bool alterado() const;
  void fechando(TCloseAction& Acao);
  QString pergunta20(const QString& Texto, const QString& Titulo, const QString& Tipo);
  SessaoMovimento sessao_;
  std::optional<piscofinsmov::DetalheItem> doc_;
  // Whether the item is in edit: a value of its own typed or set by a rule.
  bool itemEmEdicao() const;
  bool editado_ = false, mostrando_ = false, soLeitura_ = false;  // editado_: the item put in edit
};
