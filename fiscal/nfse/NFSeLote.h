#pragma once
// The service invoice of a stored movement: what its screen shows (the
// movement, the issuer, the taker and the company's NFS-e settings, one value
// passed by reference) and the RPS written from it as the TX2 batch
// "Arquivos/TecnoNFSe.tx2" of the program folder, line by line, in its own
// number formats ("150,00" for amounts, the fixed zeros as "0.00"), the
// service's description without accents, in the Windows code page with CR LF.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/KvCurrency.h"

class TZConnection;
struct SorteioNumero;

namespace nfse {

// The header and item tables of a movement by its number: "OS" anywhere gives
// os/osdet, else "OP" gives producao/produtos, else venda/vendadet.
struct TabelasMovimentoNFSe {
  QString Cabecalho, Itens;
};
TabelasMovimentoNFSe TabelasDoMovimentoNFSe(const QString& Numero);
// The taker is a supplier (fornec) for the prefixes FR, DF, CP, EI, CC.
bool TomadorEhFornecedor(const QString& Numero);
// The destination code of a customer: "3" for uf EX (any case), "2" for another
// state than the issuer's, "1" for the same.
QString IdDestinoNFSe(const QString& UfTomador, const QString& UfEmitente);
// The movement's total as stored (its column's number, null read as 0) refuses
// the note when it is zero or less, or no number; 0,50 passes.
bool TotalRecusadoNFSe(double Total);
// An item order column passed by the movement screen, as the batch's statement
// may use it: a plain column name, anything else (and blank) gives "codigo".
QString OrdemItensNFSe(const QString& Coluna);
// The condition (" and ...") that leaves out the items that are not the
// movement's sale: those removed from it (kind "R"), whose rows stay in the
// item table, and the goods the customer gave back in an exchange (kind "X",
// or "[Troca]" in the text), which the movement's total leaves out; so no note
// bills, lists or weighs them. Alias: the item table's in the statement, empty
// for none.
QString SemItensRemovidosNFSe(const QString& Alias = QString());

// The screen's fields the batch and the other operations read.
struct TelaNFSe {
  // The movement.
  QString Empresa, NumeroDocumento, Recno, NumeroRPS, NumeroNF, Serie, Cfop, NumeroCupom, Protocolo;
  QString DataEmissao, DataSaida, AcrescimoTotal, Ordem;
  TabelasMovimentoNFSe Tabelas;
  // The issuer.
  QString EmitCNPJ, EmitInscricaoEstadual, EmitInscricaoMunicipal, EmitRazao, EmitFantasia, EmitLogradouro,
      EmitNumero, EmitComp, EmitBairro, EmitCidade, EmitCodCidade, EmitUF, EmitCEP, EmitFone, EmitCodCNAE;
  // The taker.
  QString ClienteCnpj, ClienteCpf, ClienteInscricaoEstadual, ClienteInscricaoMunicipal, ClienteRazaoSocial,
      ClienteFantasia, ClienteTipoEndereco, ClienteEndereco, ClienteNumero, ClienteComplemento, ClienteBairro,
      ClienteCidade, ClienteCodigoCidade, ClienteUf, ClienteCep, ClienteTelefone, ClientePais, ClienteEmail,
      DestIdDest;
  // The settings: the combo texts as chosen (empty when none), the municipal
  // tax code, the sending mode (0 synchronous, 1 asynchronous).
  QString NaturezaTrib, RegEspTrib, TipoTrib, IssRetido, IncCultural, CodigoTributacaoMunicipio;
  int TipoEnvio = 1;
};

// A refusal of the batch: the message after the user's name and the control to
// focus.
struct AvisoLoteNFSe {
  QString Texto;
  QString Controle;
};
// The checks before a batch, in their order: tax type, ISS retention, cultural
// incentive.
std::optional<AvisoLoteNFSe> ConfereLoteNFSe(const TelaNFSe& T);

// An amount as the batch writes it: two decimals after a comma, no thousands
// ("1234,50", "-3,00").
QString ValorTx2(Currency Valor);

// One item row of the movement, in the batch's order.
struct ItemLoteNFSe {
  Currency Total, Desconto;
  double Iss = 0;
  QString Detalhada;
};
// What the batch reads besides the screen.
struct MovimentoLoteNFSe {
  QList<ItemLoteNFSe> Itens;
  Currency ServPis, ServCofins, ServIr, ServInss, ServCsll;
  QString CodigoServico, Cnae;  // of the first item's product
  bool SimplesNacional = false;
};
// The lines of the batch (without line ends), Agora the moment of its dates.
QStringList LinhasLoteTx2(const TelaNFSe& T, const MovimentoLoteNFSe& M, const QDateTime& Agora);
// Whether the screen's choice says the ISS is withheld ("1 - Retido"): the
// batch then carries the ISS as withheld (ValorIssRetido).
bool IssRetidoNFSe(const TelaNFSe& T);
// The file's bytes: the lines as written (accents kept), Windows code page,
// each line ended by CR LF; and the lines of such a file read back.
QByteArray BytesLoteTx2(const QStringList& Linhas);
QStringList LinhasDoArquivoLoteTx2(const QByteArray& Bytes);
QString ArquivoLoteTx2(const QString& PastaPrograma);
// "nfsetemp1.xml" of the program folder: the XML shown at the end of each
// generation, in UTF-8 (a copy nothing reads back: one not written goes to the
// log, and false).
QString ArquivoXmlTemporarioNFSe(const QString& PastaPrograma);
bool GravaXmlTemporarioNFSe(const QString& PastaPrograma, const QString& Xml);

// The batch of the movement: draws the RPS number when the movement has none
// (stored in the header's rps and loterecibo, shown in T.NumeroRPS), reads the
// header and items, draws again (stored in rps) when the first draw gave
// nothing, and writes the file (the folder "Arquivos" made when missing).
// False with the reason when the items cannot be read, no RPS number could be
// drawn or the file cannot be written; the checks are the caller's
// (ConfereLoteNFSe).
bool GerarLoteTx2(TZConnection* Rede, const SorteioNumero& Quem, TelaNFSe& T, const QString& PastaPrograma,
                  const QDateTime& Agora, QString* Erro = nullptr);
// The header and items as the batch reads them (no number drawn).
bool LeMovimentoLoteNFSe(TZConnection* Rede, const TelaNFSe& T, MovimentoLoteNFSe& M, QString* Erro = nullptr);

}  // namespace nfse
