/*
 * Turns a service movement (sale, service order or production order) into the one-RPS tx2 batch
 * file that the NFS-e generation writes to disk. GerarLoteTx2 drives it: it makes sure the
 * movement's header holds an RPS number, has LeMovimentoLoteNFSe read the amounts and services,
 * lets LinhasLoteTx2 build the key=value lines, and writes them as Windows-1252 bytes. The
 * screen's value is shared along the whole path and is changed in one respect, the RPS number. The
 * number has to be settled before the lines are built, because they carry it. The small rule
 * functions pick tables, filters and codes for that path and for other callers, and the XML
 * helpers store the generation's temporary XML.
 */
#include "fiscal/nfse/NFSeLote.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvWindows1252.h"

namespace nfse {

namespace {

QString digitosNFSe(const QString& s) { return TiraEspacos(SoNumeros(s)); }
// The code before " - " of a combo's text: its first character.
QString codigoComboNFSe(const QString& s) { return s.isEmpty() ? QString() : s.left(1); }
// Zero and negative amounts both count as absent, which is what decides between a written value
// and the "0.00" filler.
bool positivoNFSe(Currency c) { return c > Currency(); }

}  // namespace

// The letters may stand anywhere in the number and are matched in upper case, "OS" before "OP";
// whatever has neither is a sale. The names returned are joined into SQL text as table names,
// which cannot be bound as parameters, so they must stay fixed literals and never come from the
// input.
TabelasMovimentoNFSe TabelasDoMovimentoNFSe(const QString& Numero) {
  if (Numero.contains(QLatin1String("OS"))) return {QStringLiteral("os"), QStringLiteral("osdet")};
  if (Numero.contains(QLatin1String("OP"))) return {QStringLiteral("producao"), QStringLiteral("produtos")};
  return {QStringLiteral("venda"), QStringLiteral("vendadet")};
}

// Looks at the first two characters only, unlike the table choice above: "CP000012" is a supplier,
// a number with "CP" further on is not.
bool TomadorEhFornecedor(const QString& Numero) {
  static const QStringList prefixos{QStringLiteral("FR"), QStringLiteral("DF"), QStringLiteral("CP"),
                                    QStringLiteral("EI"), QStringLiteral("CC")};
  return prefixos.contains(Numero.left(2));
}

// "EX" is recognised in any case and with blanks around it, and wins over the comparison of
// states. The comparison itself is exact: "SP" with "SP" gives "1", "RJ" with "SP" gives "2", and
// two empty states count as equal.
QString IdDestinoNFSe(const QString& UfTomador, const QString& UfEmitente) {
  if (UfTomador.trimmed().toUpper() == QLatin1String("EX")) return QStringLiteral("3");
  return UfTomador != UfEmitente ? QStringLiteral("2") : QStringLiteral("1");
}

bool TotalRecusadoNFSe(double Total) { return !(Total > 0.0); }

// A column name cannot be a bound parameter and goes into the order by as text, so only one plain
// identifier of up to 64 characters passes. "total" is kept, while "total desc", "a.total" or an
// empty setting fall back to codigo.
QString OrdemItensNFSe(const QString& Coluna) {
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
  const QString c = Coluna.trimmed();
  return nome.match(c).hasMatch() ? c : QStringLiteral("codigo");
}

// The fragment starts with " and", so it must follow an existing where condition. The coalesce
// keeps rows whose tipo is null: without it null<>'R' is not true in SQL and those items would
// vanish from the batch. Alias "d" gives "d.tipo"; with no alias the bare column is used.
QString SemItensRemovidosNFSe(const QString& Alias) {
  const QString coluna = Alias.isEmpty() ? QStringLiteral("tipo") : Alias + QStringLiteral(".tipo");
  return QStringLiteral(" and coalesce(") + coluna + QStringLiteral(",'')<>'R'") + nfce::ForaDaTroca(Alias);
}

// Stops at the first empty choice, returning the message and the name of the control it concerns;
// nullopt means all three are filled. GerarLoteTx2 does not call this, so it is up to the caller
// to ask before generating.
std::optional<AvisoLoteNFSe> ConfereLoteNFSe(const TelaNFSe& T) {
  if (T.TipoTrib.isEmpty())
    return AvisoLoteNFSe{QStringLiteral(", necessário informar qual Tipo de Tributação."), QStringLiteral("cbTipoTrib")};
  if (T.IssRetido.isEmpty())
    return AvisoLoteNFSe{QStringLiteral(", necessário informar se o ISS do RPS é retido."),
                         QStringLiteral("cbIssRetido")};
  if (T.IncCultural.isEmpty())
    return AvisoLoteNFSe{QStringLiteral(", necessário informar se o Prestador é Incentivador Cultural."),
                         QStringLiteral("cbIncCultural")};
  return std::nullopt;
}

// The rounded amount's raw value counts ten-thousandths, so dividing by 100 gives whole cents:
// 1234.5 is raw 12345000, then 123450 cents, then "1234,50". There is no thousands separator and
// the decimal mark is a comma.
QString ValorTx2(Currency Valor) {
  const int64_t centavos = ArredondaDinheiro(Valor).bruto() / 100;
  // The sign is taken off before splitting and written on its own, since -5 cents divided by 100
  // is 0 and would lose it: -0.05 comes out as "-0,05". The cents are padded to two digits, so
  // 3.07 is not written as "3,7".
  const int64_t a = centavos < 0 ? -centavos : centavos;
  return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char(',') +
         QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Builds the batch in memory with no database or file access, so the same input gives the same
// lines. The moment comes from the caller, which keeps the start, end, emission and competence
// dates on one day even when generation runs across midnight. The prints look values up by these
// keys, so renaming one affects them as well as the file.
QStringList LinhasLoteTx2(const TelaNFSe& T, const MovimentoLoteNFSe& M, const QDateTime& Agora) {
  const QString hoje = Agora.date().toString(QStringLiteral("yyyy-MM-dd"));
  const QString agora = hoje + QLatin1Char(' ') + Agora.time().toString(QStringLiteral("HH:mm:ss"));
  // Calling first() on an empty list is not allowed in Qt, so a movement without items uses a
  // default item. The first item matters beyond its own amounts: its rate is the one written as
  // AliquotaISS and decides whether the ISS lines carry a value.
  const ItemLoteNFSe primeiro = M.Itens.isEmpty() ? ItemLoteNFSe() : M.Itens.first();
  const double A = primeiro.Iss;

  Currency S, D;
  // The ISS of each item at its own rate, rounded once on the sum: on the
  // service's total, not item by item, as the base and the rate say.
  SomaDinheiroVezes issDosItens;
  QString descricao;
  for (const ItemLoteNFSe& it : M.Itens) {
    S += it.Total;
    D += it.Desconto;
    // The rate is a percentage. 100.00 at 5 and 200.00 at 2 add 5.00 and 4.00, so the movement's
    // ISS is 9.00.
    issDosItens.Soma(it.Total, it.Iss / 100.0);
    if (!descricao.isEmpty()) descricao += QLatin1Char('|');
    descricao += RemoveAcentos(it.Detalhada);
  }
  // The format holds one key per line, so a line break inside a description would cut
  // DiscriminacaoServico short and leave a stray line behind. Breaks are dropped without a space:
  // "corte" and "solda" on two lines become "cortesolda". Separate services stay apart through the
  // "|" added in the loop.
  descricao.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  const Currency I = issDosItens.Total();
  // The net value: the services less every federal withholding written
  // (PIS, COFINS, IR, INSS, CSLL) and less the ISS only when it is withheld.
  Currency R;
  // The same positive test guards each withholding's own line further down, so the sum taken off
  // the net value matches the withholdings written.
  for (Currency c : {M.ServPis, M.ServCofins, M.ServIr, M.ServInss, M.ServCsll})
    if (positivoNFSe(c)) R += c;
  // Stays zero when the ISS is not withheld, so it can be subtracted from the net value without
  // another test.
  const Currency issRetido = A > 0 && IssRetidoNFSe(T) ? I : Currency();

  // The filler for an unused value is the literal "0.00" with a point, while real amounts from
  // ValorTx2 carry a comma; code reading these lines back meets both forms.
  auto ouZero = [](const char* chave, bool usa, Currency v) -> QString {
    return QLatin1String(chave) + (usa ? ValorTx2(v) : QStringLiteral("0.00"));
  };
  const QString cnpjEmit = digitosNFSe(T.EmitCNPJ);
  QStringList l;
  // Order matters here: the block from INCLUIR to SALVAR describes the batch, and the one from
  // INCLUIRRPS to SALVARRPS describes its single RPS. The empty strings become blank lines in the
  // file.
  l << QStringLiteral("formato=tx2") << QStringLiteral("padrao=TecnoNFSe") << QString() << QStringLiteral("INCLUIR")
    << QStringLiteral("IdLote=") << QStringLiteral("NumeroLote=1") << QStringLiteral("CpfCnpjRemetente=") + cnpjEmit
    << QStringLiteral("InscricaoMunicipalRemetente=") + T.EmitInscricaoMunicipal
    << QStringLiteral("RazaoSocialRemetente=") + T.EmitRazao << QStringLiteral("QuantidadeRps=1")
    << QStringLiteral("CodigoCidadeRemetente=") + T.EmitCodCidade << QStringLiteral("Transacao=true")
    << QStringLiteral("DataInicio=") + hoje << QStringLiteral("DataFim=") + hoje << QStringLiteral("Versao=1")
    << QStringLiteral("MetodoEnvio=WS") << QStringLiteral("ValorTotalServicos=") + ValorTx2(primeiro.Total)
    << QStringLiteral("ValorTotalDeducoes=") + ValorTx2(primeiro.Desconto)
    << ouZero("ValorTotalBaseCalculo=", primeiro.Iss > 0, primeiro.Total) << QStringLiteral("SALVAR") << QString()
    << QStringLiteral("INCLUIRRPS") << QStringLiteral("IdRps=") << QStringLiteral("NumeroRps=") + T.NumeroRPS
    << QStringLiteral("SerieRps=1") << QStringLiteral("TipoRps=1") << QStringLiteral("DataEmissao=") + agora
    << QStringLiteral("OptanteSimplesNacional=") + (M.SimplesNacional ? QStringLiteral("1") : QStringLiteral("2"))
    << QStringLiteral("IncentivadorCultural=") + codigoComboNFSe(T.IncCultural) << QStringLiteral("SituacaoNota=1")
    << QStringLiteral("TipoTributacao=") + codigoComboNFSe(T.TipoTrib)
    << QStringLiteral("NaturezaTributacao=") + codigoComboNFSe(T.NaturezaTrib)
    << QStringLiteral("RegimeEspecialTributacao=") + codigoComboNFSe(T.RegEspTrib)
    << QStringLiteral("CodigoTributacaoMunicipio=") + T.CodigoTributacaoMunicipio;
  // With services of 300.00, PIS of 1.95, ISS of 9.00 withheld and nothing else, ValorLiquidoNfse
  // is 300.00 - 1.95 - 9.00, written "289,05". Were the ISS not withheld, ValorIss would still
  // read "9,00", ValorIssRetido "0.00" and the net value "298,05". The product's CNAE is preferred
  // and the issuer's fills in when it is blank; likewise the taker's CNPJ comes before the CPF.
  l << QStringLiteral("ValorServicos=") + ValorTx2(S) << QStringLiteral("ValorDeducoes=") + ValorTx2(D)
    << ouZero("ValorPis=", positivoNFSe(M.ServPis), M.ServPis)
    << ouZero("ValorCofins=", positivoNFSe(M.ServCofins), M.ServCofins)
    << ouZero("ValorIr=", positivoNFSe(M.ServIr), M.ServIr) << ouZero("ValorInss=", positivoNFSe(M.ServInss), M.ServInss)
    << ouZero("ValorCsll=", positivoNFSe(M.ServCsll), M.ServCsll) << ouZero("ValorIss=", A > 0, I)
    << ouZero("ValorIssRetido=", positivoNFSe(issRetido), issRetido) << QStringLiteral("BaseCalculo=") + ValorTx2(S)
    << QStringLiteral("ValorLiquidoNfse=") + ValorTx2(S - R - issRetido) << QStringLiteral("DescontoIncondicionado=0.00")
    << QStringLiteral("DescontoCondicionado=0.00") << ouZero("AliquotaISS=", A > 0, Currency(A))
    << QStringLiteral("AliquotaPIS=0.00") << QStringLiteral("AliquotaCOFINS=0.00") << QStringLiteral("AliquotaINSS=0.00")
    << QStringLiteral("AliquotaIR=0.00") << QStringLiteral("AliquotaCSLL=0.00")
    << QStringLiteral("CodigoItemListaServico=") + M.CodigoServico
    << QStringLiteral("CodigoCnae=") + (M.Cnae.trimmed().isEmpty() ? T.EmitCodCNAE : M.Cnae.trimmed())
    << QStringLiteral("DiscriminacaoServico=") + descricao << QStringLiteral("CodigoCidadePrestacao=") + T.EmitCodCidade
    << QStringLiteral("DescricaoCidadePrestacao=") + T.EmitCidade << QString()
    << QStringLiteral("CpfCnpjPrestador=") + cnpjEmit
    << QStringLiteral("InscricaoMunicipalPrestador=") + T.EmitInscricaoMunicipal
    << QStringLiteral("RazaoSocialPrestador=") + T.EmitRazao << QStringLiteral("DDDPrestador=")
    << QStringLiteral("TelefonePrestador=") + digitosNFSe(T.EmitFone) << QString()
    << QStringLiteral("CpfCnpjTomador=") + (T.ClienteCnpj.isEmpty() ? T.ClienteCpf : T.ClienteCnpj)
    << QStringLiteral("RazaoSocialTomador=") + T.ClienteRazaoSocial
    << QStringLiteral("InscricaoMunicipalTomador=") + T.ClienteInscricaoMunicipal
    << QStringLiteral("InscricaoEstadualTomador=") + T.ClienteInscricaoEstadual
    << QStringLiteral("TipoLogradouroTomador=") + T.ClienteTipoEndereco
    << QStringLiteral("EnderecoTomador=") + T.ClienteEndereco << QStringLiteral("NumeroTomador=") + T.ClienteNumero
    << QStringLiteral("ComplementoTomador=") + T.ClienteComplemento << QStringLiteral("TipoBairroTomador=")
    << QStringLiteral("BairroTomador=") + T.ClienteBairro
    << QStringLiteral("CodigoCidadeTomador=") + T.ClienteCodigoCidade
    << QStringLiteral("DescricaoCidadeTomador=") + T.ClienteCidade << QStringLiteral("UfTomador=") + T.ClienteUf
    << QStringLiteral("CepTomador=") + digitosNFSe(T.ClienteCep) << QStringLiteral("DDDTomador=")
    << QStringLiteral("TelefoneTomador=") + digitosNFSe(T.ClienteTelefone)
    << QStringLiteral("EmailTomador=") + T.ClienteEmail << QStringLiteral("RazaoSocialIntermediario=") << QString();
  // These keys are written with nothing after the equals sign, so they are present in the batch
  // though no value is supplied.
  for (const char* k : {"CpfCnpjIntermediario", "InscricaoMunicipalIntermediario", "NumeroNfseSubstituida",
                        "DataEmissaoNfseSubstituida", "SeriePrestacao", "MotCancelamento"})
    l << QLatin1String(k) + QLatin1Char('=');
  l << QStringLiteral("Operacao=A");
  for (const char* k : {"CodigoObra", "Art", "DeducaoPor", "TipoDeducao", "CPFCNPJReferencia", "NumeroNfReferencia",
                        "ValorTotalReferencia", "PercentualDeduzir", "QuantidadeServicos", "ValorUnitarioServico",
                        "Tributavel", "IdentificadorSistemaLegado", "TipoCodificacao", "Assinatura", "NumEmissorRps",
                        "TipoDocumentoTomador", "DescricaoDocumentoTomador", "CidadeEstrangeiraTomador"})
    l << QLatin1String(k) + QLatin1Char('=');
  l << QStringLiteral("PaisTomador=1058");
  for (const char* k : {"CodigoSubItemListaServico", "JustificativaDeducao", "ValorIssServico"})
    l << QLatin1String(k) + QLatin1Char('=');
  // The ISS falls due where the issuer renders the service, the city of the batch's provision.
  l << QStringLiteral("ExigibilidadeISS=1") << QStringLiteral("MunicipioIncidencia=") + T.EmitCodCidade
    << QStringLiteral("IncentivoFiscal=2") << QStringLiteral("Competencia=") + hoje << QStringLiteral("CodigoPais=1058")
    << QStringLiteral("ResponsavelRetencao=1") << QStringLiteral("SALVARRPS");
  return l;
}

// Only the leading character of the choice counts, so the option's wording may change but its code
// must stay a single digit in front. An empty choice gives false.
bool IssRetidoNFSe(const TelaNFSe& T) { return codigoComboNFSe(T.IssRetido) == u"1"; }

// Every line gets a CRLF, the last one included; LinhasDoArquivoLoteTx2 relies on that when it
// splits the text again.
QByteArray BytesLoteTx2(const QStringList& Linhas) {
  QString texto;
  for (const QString& l : Linhas) texto += l + QStringLiteral("\r\n");
  return TextoWindows1252(texto);
}

QStringList LinhasDoArquivoLoteTx2(const QByteArray& Bytes) {
  QStringList l = TextoDeWindows1252(Bytes).split(QStringLiteral("\r\n"));
  // The final CRLF makes the split end in one extra empty entry: "a", "b" and the ending give
  // three parts. Only that one is removed, so the blank lines between blocks survive, and an empty
  // file gives an empty list.
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

QString ArquivoLoteTx2(const QString& PastaPrograma) {
  return QDir(PastaPrograma).filePath(QStringLiteral("Arquivos/TecnoNFSe.tx2"));
}

QString ArquivoXmlTemporarioNFSe(const QString& PastaPrograma) {
  return QDir(PastaPrograma).filePath(QStringLiteral("nfsetemp1.xml"));
}

bool GravaXmlTemporarioNFSe(const QString& PastaPrograma, const QString& Xml) {
  // The write helper answers with the reason for a failure, and an empty text means success. The
  // caller gets just true or false; the reason goes to the log.
  const QString falha = FalhaAoGravarArquivo(ArquivoXmlTemporarioNFSe(PastaPrograma), Xml.toUtf8());
  if (!falha.isEmpty()) GravaLog(QStringLiteral("NFSe"), QStringLiteral("XML da geração não gravado: ") + falha);
  return falha.isEmpty();
}

// Fills M from scratch, so nothing of an earlier movement can remain in it. Erro may be null. A
// movement whose header exists but which has no items is not a failure here: it returns true with
// an empty list.
bool LeMovimentoLoteNFSe(TZConnection* Rede, const TelaNFSe& T, MovimentoLoteNFSe& M, QString* Erro) {
  M = MovimentoLoteNFSe();
  const ParametrosSql doc{{QStringLiteral("numero"), T.NumeroDocumento}, {QStringLiteral("empresa"), T.Empresa}};
  TZQuery cab(Rede);
  const bool lido = AbreConsultaParametros(&cab, Rede,
                                           QStringLiteral("select total,descontototal,recno,Cupomfiscal,servinss,servpis,"
                                                          "servcofins,servir,servcsll from ") +
                                               T.Tabelas.Cabecalho +
                                               QStringLiteral(" where numero=:numero and empresa=:empresa"),
                                           doc);
  // A movement deleted at another workstation since the screen read it has no
  // service to describe: nothing goes out under its number.
  if (lido && cab.Eof()) {
    if (Erro)
      *Erro = QStringLiteral("o movimento ") + T.NumeroDocumento +
              QStringLiteral(" não existe mais, foi excluído em outra estação: nada foi gerado !!!");
    return false;
  }
  if (lido) {
    M.ServPis = cab.FieldByName(QStringLiteral("servpis"))->AsFloat();
    M.ServCofins = cab.FieldByName(QStringLiteral("servcofins"))->AsFloat();
    M.ServIr = cab.FieldByName(QStringLiteral("servir"))->AsFloat();
    M.ServInss = cab.FieldByName(QStringLiteral("servinss"))->AsFloat();
    M.ServCsll = cab.FieldByName(QStringLiteral("servcsll"))->AsFloat();
  }
  TZQuery itens(Rede);
  // The chosen order does more than arrange the descriptions: the first row supplies the rate
  // written in the batch and, through its product, the service code and CNAE. Changing the order
  // setting can therefore change those values for the same movement.
  if (!AbreConsultaParametros(&itens, Rede,
                              QStringLiteral("select codigo,total,vldesconto,detalhada,iss from ") + T.Tabelas.Itens +
                                  QStringLiteral(" where numero=:numero and empresa=:empresa") +
                                  SemItensRemovidosNFSe() + QStringLiteral(" order by ") + OrdemItensNFSe(T.Ordem),
                              doc)) {
    if (Erro) *Erro = QStringLiteral("não foi possível ler os itens do movimento ") + T.NumeroDocumento;
    return false;
  }
  QString primeiroCodigo;
  bool primeiro = true;
  while (!itens.Eof()) {
    ItemLoteNFSe it;
    it.Total = itens.FieldByName(QStringLiteral("total"))->AsFloat();
    it.Desconto = itens.FieldByName(QStringLiteral("vldesconto"))->AsFloat();
    it.Iss = itens.FieldByName(QStringLiteral("iss"))->AsFloat();
    it.Detalhada = itens.FieldByName(QStringLiteral("detalhada"))->AsString();
    if (primeiro) primeiroCodigo = itens.FieldByName(QStringLiteral("codigo"))->AsString();
    primeiro = false;
    M.Itens << it;
    itens.Next();
  }
  if (!M.Itens.isEmpty()) {
    // One RPS carries one service code, so only the first item's product is looked up. If the
    // product is not found both codes stay as they were reset, and a blank CNAE is replaced by the
    // issuer's when the lines are built.
    TZQuery prod(Rede);
    if (AbreConsultaParametros(
            &prod, Rede,
            QStringLiteral("select codigoservico,codigocnae from estoque where empresa=:empresa and codigo=:codigo"),
            {{QStringLiteral("empresa"), T.Empresa}, {QStringLiteral("codigo"), primeiroCodigo}}) &&
        !prod.Eof()) {
      M.CodigoServico = prod.FieldByName(QStringLiteral("codigoservico"))->AsString();
      M.Cnae = prod.FieldByName(QStringLiteral("codigocnae"))->AsString();
    }
  }
  TZQuery emp(Rede);
  if (AbreConsultaParametros(&emp, Rede,
                             QStringLiteral("select empresasimplesnacional from empresa where descricao=:empresa"),
                             {{QStringLiteral("empresa"), T.Empresa}}) &&
      !emp.Eof())
    M.SimplesNacional = emp.FieldByName(QStringLiteral("empresasimplesnacional"))->AsString() == QLatin1String("T");
  return true;
}

// T is both input and output: on success it holds the RPS number that went into the file. A
// movement that already has a number skips both draws, so generating again reuses it.
bool GerarLoteTx2(TZConnection* Rede, const SorteioNumero& Quem, TelaNFSe& T, const QString& PastaPrograma,
                  const QDateTime& Agora, QString* Erro) {
  QString motivo, naoGravado;
  // A movement's RPS number is drawn once, from the company's counter, and
  // kept in its header for every later generation. A header that could not
  // take it refuses the batch: sent with a number the movement does not hold,
  // the next generation would draw another and the city receive the service
  // twice. The number drawn is not given back (the write's outcome is not
  // known), a gap in the series, never a repeat.
  // The header takes it only while it has none: a movement another
  // workstation gave its RPS since this screen read it keeps that one, which
  // goes into the batch, and the number drawn here is given back.
  const auto sorteia = [&](const QString& tabela, bool lote) {
    const QString numero = ProximoNumeroConexao(Quem, T.Empresa, QStringLiteral("RPS"), tabela, &motivo);
    if (numero.isEmpty()) return;
    T.NumeroRPS = numero;
    ParametrosSql valores{{QStringLiteral("rps"), numero}, {QStringLiteral("recno"), T.Recno}};
    if (lote) valores.append({QStringLiteral("lote"), numero.toLongLong()});
    try {
      // The condition on rps and the count of changed rows make this an atomic claim: of two
      // workstations updating the same header, only one finds it blank. The coalesce and trim
      // treat null, empty and all-blank values alike as having no number.
      if (ExecutaSqlLancamentoContando(QStringLiteral("update ") + T.Tabelas.Cabecalho + QStringLiteral(" set rps=:rps") +
                                           (lote ? QStringLiteral(",loterecibo=:lote") : QString()) +
                                           QStringLiteral(" where recno=:recno and coalesce(trim(rps),'')=''"),
                                       valores, Rede) > 0)
        return;
      TZQuery gravado(Rede);
      const bool lido = AbreConsultaParametros(&gravado, Rede,
                                               QStringLiteral("select rps from ") + T.Tabelas.Cabecalho +
                                                   QStringLiteral(" where recno=:recno"),
                                               {{QStringLiteral("recno"), T.Recno}});
      // For example, 57 is drawn here but the header already holds 55: the update changes no row,
      // 55 is read back and used, and 57 returns to the counter.
      if (lido && !gravado.IsEmpty() && !gravado.Fields(0)->AsString().trimmed().isEmpty()) {
        T.NumeroRPS = gravado.Fields(0)->AsString().trimmed();
        DevolveNumeroConexao(Quem, T.Empresa, QStringLiteral("RPS"), tabela, numero.toLongLong());
      } else if (lido && gravado.IsEmpty()) {
        // The movement was deleted meanwhile: the number is no one's.
        T.NumeroRPS.clear();
        DevolveNumeroConexao(Quem, T.Empresa, QStringLiteral("RPS"), tabela, numero.toLongLong());
      } else {
        // The header took no number and the one it holds could not be read:
        // the number drawn is not the movement's and none goes into the batch.
        T.NumeroRPS.clear();
        DevolveNumeroConexao(Quem, T.Empresa, QStringLiteral("RPS"), tabela, numero.toLongLong());
        naoGravado = lido ? QStringLiteral("o movimento não tomou o número sorteado")
                          : QStringLiteral("o RPS do movimento não pôde ser lido");
      }
    } catch (const EDatabaseError& e) {
      naoGravado = e.Message();
      T.NumeroRPS.clear();
    }
  };
  const auto recusaNaoGravado = [&] {
    if (Erro)
      *Erro = QStringLiteral("o número do RPS não foi gravado no movimento, o lote não foi gerado: ") + naoGravado;
    return false;
  };
  // This first draw is the one that also stores the number as the header's loterecibo; the second,
  // further down, sets rps alone.
  if (T.NumeroRPS.trimmed().isEmpty()) sorteia(QStringLiteral("os"), true);
  // An empty naoGravado does not prove there is a number: the draw may have given nothing, or the
  // movement may have been deleted. The read that follows reports the deletion, and the final
  // blank test catches the rest.
  if (!naoGravado.isEmpty()) return recusaNaoGravado();
  MovimentoLoteNFSe M;
  if (!LeMovimentoLoteNFSe(Rede, T, M, Erro)) return false;
  // The second draw, for a first one that gave nothing (both skip every RPS a
  // movement of the company holds); an RPS without a number is never written.
  if (T.NumeroRPS.trimmed().isEmpty()) sorteia(T.Tabelas.Cabecalho, false);
  if (!naoGravado.isEmpty()) return recusaNaoGravado();
  if (T.NumeroRPS.trimmed().isEmpty()) {
    if (Erro)
      *Erro = QStringLiteral("não foi possível obter o número do RPS") +
              (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo);
    return false;
  }
  const QString arquivo = ArquivoLoteTx2(PastaPrograma);
  // The folder's creation is not checked on its own, because a missing folder makes the write
  // below fail and be reported. By then the number is already in the header, so a retry after a
  // failed write keeps the same RPS.
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  if (!GravaArquivoInteiro(arquivo, BytesLoteTx2(LinhasLoteTx2(T, M, Agora)))) {
    if (Erro) *Erro = QStringLiteral("não foi possível gravar o arquivo ") + arquivo;
    return false;
  }
  return true;
}

}  // namespace nfse
