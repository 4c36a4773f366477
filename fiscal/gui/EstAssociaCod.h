#pragma once
// " Relação de Produtos - Associação entre códigos": the association rows of one
// supplier's note in an editable grid, completed by the user, checked, and the
// products still missing registered ("Efetivar importação"). The rules are
// nfeassocia (fiscal/nfe); the form only wires.
#include <functional>

#include "fiscal/gui/ui_EstAssociaCod.h"
#include "fiscal/nfe/NfeAssociacao.h"
#include "platform/gui/KvForm.h"

class TNFe;
class TZConnection;

// The product list the F3 of the stock code opens (the till's list, which the
// till screens install): the company's products under Condicao, the code
// chosen (empty when none). Until installed, F3 there does nothing.
using ListaProdutosAssociacao =
    std::function<QString(QWidget* Pai, const QString& Empresa, const QString& Condicao)>;
void DefineListaProdutosAssociacao(ListaProdutosAssociacao Lista);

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
  // The note's file, for the DANFE preview of "Visualizar" (empty: no preview).
  QString ArquivoXml;
  void btnVisualizarNfeClick(QObject* Sender);
  // "Ver todo o arquivo de relação": the whole association table, this window
  // minimised meanwhile; back, the note's rows are shown as the table left them.
  void BtEditarClick(QObject* Sender);

  // The grid's keys: F3 on the stock code (the product list) and on the
  // nature (the natures' lookup); Enter moves to the next column.
  void DbGridProdutosKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  // The product just registered for a row, completed by the user in the
  // product register opened on it alone.
  void CompletaNoCadastro(const QString& Codigo, const QString& Empresa);

private:
  void celulaEditada(int Linha, int Coluna);
  // A row given a stock code takes the product's unit and sale price, then
  // the related unit the user picks (unit and quantity), when related units are used.
  void aplicaProduto(int Linha);
  void proximaColuna();
  void pintaLinha(int Linha);
  void vaiPara(int Linha, int Coluna);
  bool ignoraUnidadeRelacionada_ = false;
  TZConnection* rede_;
  QString apelido_;
  nfeassocia::FiltroAssociacao filtro_;
  nfeassocia::OpcoesAssociacao opcoes_;
  QList<nfeassocia::LinhaAssociacao> linhas_;
  // The rows as last read: a cell's save writes only what changed since.
  QList<nfeassocia::LinhaAssociacao> lidas_;
  const nfeassocia::LinhaAssociacao* lida(int Linha) const;
  // The grid's row written; told when another workstation removed it meanwhile.
  void gravaLinha(int Linha);
  // The rows read again (after a row's save, or to conclude): row Linha (-1
  // none) repainted, or the whole grid when the rows are no longer the ones it
  // shows.
  void releLinhas(int Linha);
  QStringList unidades_;
  bool preenchendo_ = false;
};
