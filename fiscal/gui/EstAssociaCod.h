#pragma once
// " Relação de Produtos - Associação entre códigos": the association rows of one
// supplier's note in an editable grid, completed by the user, checked, and the
// products still missing registered ("Efetivar importação"). The rules are
// nfeassocia (fiscal/nfe); the form only wires.
#include "fiscal/gui/ui_EstAssociaCod.h"
#include "fiscal/nfe/NfeAssociacao.h"
#include "platform/gui/KvForm.h"

class TNFe;
class TZConnection;

class TFormAssociaCod : public TForm, public Ui::TFormAssociaCod {
  Q_OBJECT
public:
  TFormAssociaCod(TZConnection* Conexao, const QString& Apelido, QWidget* owner = nullptr);

  // Shows the rows of the note modally; true when concluded and every product active.
  bool AssociarProdutos(const TNFe& Nota, const nfeassocia::FiltroAssociacao& Filtro,
                        const nfeassocia::OpcoesAssociacao& Opcoes);

  void BtConcluirClick(QObject* Sender);
  void MostraLinhas();
  QString Resultado;  // "SIGA", "ABORTAR" or empty

private:
  void celulaEditada(int Linha, int Coluna);
  void pintaLinha(int Linha);
  void vaiPara(int Linha, int Coluna);
  TZConnection* rede_;
  QString apelido_;
  nfeassocia::FiltroAssociacao filtro_;
  nfeassocia::OpcoesAssociacao opcoes_;
  QList<nfeassocia::LinhaAssociacao> linhas_;
  QStringList unidades_;
  bool preenchendo_ = false;
};
