#pragma once
// Purchase entry from a supplier's NF-e XML ("Entrada de nota pelo Xml - mod. 55"),
// without widgets: the note read as far as its signature holds, the window's
// options, and the posting of the purchase (header, supplier, items with their
// stock, product data, costs and payables) as one posting.
//
// A supplier's XML is trusted only as far as its signature holds. The file is
// parsed by the XML library (no DTD, no entity expanded, no network), every
// signature is verified (digest, value, and the certificate's chain to the
// bundle the settings name), the signing certificate must belong to the issuer,
// and the note that is read is a fresh copy of the very element the signature
// references (infNFe, with the protocol that names its key), never the first
// text that looks like one.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

#include "fiscal/nfe/NfeAssociacao.h"

class QWidget;
class TKvNFe;
class TNFe;
class TZConnection;
struct SessaoMovimento;

namespace nfeentrada {

// ---- the note -----------------------------------------------------------------

struct NotaFornecedor {
  QString Erro;          // why it is refused; empty when accepted
  QString Chave;         // the 44 digits of the access key
  QString Id;            // "NFe" + key, as signed
  QByteArray Xml;        // the fresh copy read (nfeProc or NFe, UTF-8, no declaration)
  bool Processada = false;  // it came with its authorisation protocol
  bool CadeiaVerificada = false;  // the certificate chained to the bundle (false: no bundle)
  std::shared_ptr<TNFe> NFe;      // the model read from Xml
  bool Aceita() const { return Erro.isEmpty() && NFe != nullptr; }
};

// Reads a supplier's note from the bytes of its file. ArquivoCA: the PEM bundle
// of the roots the signing certificate must chain to (empty: the chain is not
// checked, which the caller logs).
NotaFornecedor LeNotaFornecedor(const QByteArray& Arquivo, const QString& ArquivoCA);

// The most a supplier's note file may hold: a note of the most items an NF-e
// takes is a few MB, as is each document the distribution service gives.
constexpr qint64 TamanhoMaximoXmlCompra = qint64(10) << 20;
// The bytes of a supplier's note file opened for reading, read only up to that
// ceiling and one byte more (a file still growing is refused too); empty, with
// *Erro telling why, for a larger file.
QByteArray LeArquivoXmlCompra(QFile& Arquivo, QString* Erro);

// The largest magnitude each numeric column the posting writes can hold
// ("vendadet.qtde" and so on); a column absent from it holds any value.
using LimitesColunas = std::function<double(const QString& TabelaColuna)>;
LimitesColunas LimitesDasColunasCompra(TZConnection* Conexao);
// The values of a note no purchase may post: a quantity or unit price that is
// not positive, a negative amount, a value beyond its column, a duplicate that
// is not positive, or duplicates whose sum differs by more than a cent from
// the note's payable total (the invoice's net value, else the note's total).
// The reason, naming the item or duplicate; empty when every value holds.
QString ValoresRecusados(const TNFe& Nota, const LimitesColunas& Limites);

// ---- the window's options -------------------------------------------------------

// How an item of the note finds its product.
enum class BuscaProduto { ProdInterno, ProdFabrica, FabricaEanInterno, FabricaEanFabrica, Relaciona };

struct OpcoesCaptura {
  BuscaProduto Busca = BuscaProduto::ProdInterno;
  bool UsarDetalhadaExistente = false;
  bool DividirMVA = false;
  bool Extra1ComCprod = false;
};
// Section "nfecaptura" of the program's ini file, one boolean per control.
OpcoesCaptura LeOpcoesCaptura();
void GravaOpcoesCaptura(const OpcoesCaptura& Opcoes);
// The PEM bundle of the ICP-Brasil roots (key "CadeiaIcpBrasil" of that section;
// empty: none configured).
QString CadeiaCertificados();
// The folder of the purchase XMLs ("\nfe\XmlCompra" under the program folder).
QString PastaXmlCompra();

// The XML value and the product column searched by a method ("codigo" or
// "codigofornecedor"; cProd or cEAN).
QString ColunaBusca(BuscaProduto Busca);
bool BuscaPorEan(BuscaProduto Busca);

// ---- the posting -----------------------------------------------------------------

struct PedidoCompraXml {
  QString Empresa;   // empresa.descricao
  QString Arquivo;   // the XML file
  OpcoesCaptura Opcoes;
};

// What the posting asks the user, installed by the window (tests answer).
struct PerguntasCompraXml {
  // The payables of the duplicates: asked before the posting, so that they
  // commit with the purchase. None: not included.
  std::function<bool()> IncluirFinanceiro;
  // The size/colour grid of a gridded item, after the commit: true when the
  // distribution was completed. None: not distributed (logged).
  std::function<bool(const QString& RecnoItem, const QString& Codigo, const QString& Empresa,
                     const QString& Numero, double Qtde)>
      DistribuiGrade;
  // Asked after a grid was left incomplete: true to open it again.
  std::function<bool()> VoltarGrade;
  // The association window of the relate method, over the rows already made
  // for the note: true when the user concluded ("Efetivar importação"). None:
  // the rows are used as they stand.
  std::function<bool(const TNFe& Nota, const nfeassocia::FiltroAssociacao& Filtro,
                     const nfeassocia::OpcoesAssociacao& Opcoes)>
      Associar;
  // Shown as each item is posted (done, total).
  std::function<void(int, int)> Progresso;
};

struct ResultadoCompraXml {
  bool Feito = false;
  QString Numero;  // the purchase's number ("CP-...")
  QString Foco;    // the control a refusal points at
};

// The posting of "Executar": every check first (file, signature, key already
// entered, recipient, supplier, products), then the purchase as one posting
// under a lock on the access key that every workstation sees. Messages go through the dialog service.
ResultadoCompraXml LancaCompraXml(const SessaoMovimento& Sessao, const PedidoCompraXml& Pedido,
                                  const PerguntasCompraXml& Perguntas);

// The name of the travarede row a note being entered into database Banco holds
// from the check of an earlier entry to the commit, on every node of a cluster.
QString NomeTravaCompra(const QString& Banco, const QString& Chave);
// The key of that lock for a supplier not yet registered, by its document's
// digits (under any mask): held from the check to the commit of the entry that
// registers it.
QString ChaveTravaFornecedorCompra(const QString& Documento);

// The CEST of an NCM from tabcest on Conexao (empty when none). Corrigiu: whether
// the lookup removed the dots of the table's codes (a next lookup may then find one).
QString CestPorNcm(TZConnection* Conexao, const QString& Ncm, bool* Corrigiu = nullptr);

// The CNPJ/CPF formats of the supplier register: 12 characters or more is a
// CNPJ "00.000.000/0000-00" (column cgc), else a CPF "000.000.000-00" (cpf).
QString FormataDocumentoFornecedor(const QString& Documento, QString* Coluna = nullptr);

// ---- download by access key ---------------------------------------------------------

// Prepares an NF-e component for the company's exchanges with the national
// services: layout 4.00, the model the key names (NF-e unless its characters
// 21-22 say 65), the schemas and the folders of the installation, the
// deployment's services table and trusted authorities, and the company's
// state, certificate and emission settings; the DANFE attached to it (the NF-e
// layout's) takes the company's decimal places of quantity and unit value.
void ConfiguraComponenteCaptura(TKvNFe& Componente, const QString& Empresa, const QString& Chave,
                                TZConnection* Conexao);
// The processed note of an access key from the distribution service, saved in
// the purchase XML folder under its infNFe Id: "NFe" + the key's digits + ".xml".
// The path saved; empty after the message saying why (nothing found, no full
// note, an exchange error).
QString BaixaXmlPorChave(const SessaoMovimento& Sessao, const QString& Empresa, const QString& Chave);

// ---- the window's opener ------------------------------------------------------------

// How the window is opened: by the movement screen (its session and itself, the
// caller minimised meanwhile), or by the recipient-manifest window with the
// company and the file, the relate method ticked and the posting run at once.
struct AberturaEntradaXml {
  const SessaoMovimento* Sessao = nullptr;  // none: the program's
  QWidget* Chamador = nullptr;
  QString Empresa, Arquivo;
  bool Executar = false;
};
// The window, installed by the fiscal screens; it answers the number of the
// purchase posted (empty when none).
using JanelaEntradaXml = std::function<QString(const AberturaEntradaXml&)>;
void DefineJanelaEntradaXml(JanelaEntradaXml Janela);
QString AbreEntradaXml(const AberturaEntradaXml& Abertura);

}  // namespace nfeentrada
