/*
 * Writes CNAB 400 remittances and reads CNAB 400 returns for a bank known by two numbers, 33 and
 * 637, and translates occurrence codes for the 240 and 400 layouts. A remittance grows in one
 * string list: header first, then a detail and perhaps a message for each title, numbered from the
 * size of that list. A return is checked before the title list is cleared and filled again. Code
 * lookups choose their table by the boleto's LayoutRemessa at the moment of the call, so that
 * setting has to match the file being handled. Texts outside the tables here come from
 * TKvBancoSantander.
 */
#include "finance/boleto/banks/KvBancoSofisaSantander.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoSantander.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

using cnab::CodigoTipo;
using cnab::TextoCodigo;

// Return codes to kinds: the layout's own table first, then the common one.
const CodigoTipo kOcorrencias240Sofisa[] = {
    {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado}, {24, toRetornoRetiradoCartorioManutencaoCarteira},
    {25, toRetornoInstrucaoProtestoProcessada},            {26, toRetornoInstrucaoRejeitada},
    {35, toRetornoTituloDdaReconhecidoSacado},             {36, toRetornoTituloDdaNaoReconhecidoSacado},
    {37, toRetornoTituloDdaRecusadoCip},
};
// The same number means different things in the two layouts: 17 is a settlement at the notary's
// office here, but a settlement after write-off or of an unregistered title in the 240 table. Such
// codes must stay out of the common table.
const CodigoTipo kOcorrencias400Sofisa[] = {
    {17, toRetornoLiquidacaoCartorio},
    {24, toRetornoTipo142},
    {25, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {26, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {51, toRetornoTituloDdaReconhecidoSacado},
    {52, toRetornoTituloDdaNaoReconhecidoSacado},
    {53, toRetornoTituloDdaRecusadoCip},
};
// No code here occurs in either layout table, so for reading the search order decides nothing.
// Some kinds do repeat, though: 19 here and 25 in the 400 table both give the confirmation of a
// protest instruction.
const CodigoTipo kOcorrenciasComunsSofisa[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoConta},
    {8, toRetornoLiquidacaoSaldo},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoConformeInstrucoesAgencia},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoInstrucaoProtestoProcessada},
    {16, toRetornoTitJaBaixadoLiquidado},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {21, toRetornoEntradaTituloCartorio},
    {22, toRetornoRetiradoCartorioManutencaoCarteira},
    {23, toRetornoRemessaCartorio},
    {27, toRetornoConfirmacaoAltOutrosDados},
    {28, toRetornoDebitoTarifasCustas},
    {29, toRetornoOcorrenciasPagador},
    {30, oc14::toRetornoAlteracaoOutrosDadosRejeitada},
    {32, toRetornoCodigoIofInvalido},
    {38, toRetornoConfirmaRecebimentoOrdemNaoProtestar},
};

// Kinds to return codes: the layout's own table first, then the common one, else 02.
const CodigoTipo kCodigos240Sofisa[] = {
    {26, toRetornoInstrucaoRejeitada},          {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {25, toRetornoInstrucaoProtestoProcessada}, {24, toRetornoRetiradoCartorioManutencaoCarteira},
    {36, toRetornoTituloDdaNaoReconhecidoSacado}, {35, toRetornoTituloDdaReconhecidoSacado},
    {37, toRetornoTituloDdaRecusadoCip},
};
// Holds the same pairs as the 400 reading table. A pair added to only one of them breaks the way
// back: a kind that can be read but is not found here is written as 02.
const CodigoTipo kCodigos400Sofisa[] = {
    {24, toRetornoTipo142},
    {17, toRetornoLiquidacaoCartorio},
    {25, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {26, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {52, toRetornoTituloDdaNaoReconhecidoSacado},
    {51, toRetornoTituloDdaReconhecidoSacado},
    {53, toRetornoTituloDdaRecusadoCip},
};
// Mirrors the common reading table except for code 2: toRetornoEntradaConfirmada has no entry and
// gets its 02 from the fallback in TipoOcorrenciaToCod. Changing that fallback would therefore
// change this kind too.
const CodigoTipo kCodigosComunsSofisa[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {30, oc14::toRetornoAlteracaoOutrosDadosRejeitada},
    {27, toRetornoConfirmacaoAltOutrosDados},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoConformeInstrucoesAgencia},
    {28, toRetornoDebitoTarifasCustas},
    {21, toRetornoEntradaTituloCartorio},
    {23, toRetornoRemessaCartorio},
    {32, toRetornoCodigoIofInvalido},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoConta},
    {8, toRetornoLiquidacaoSaldo},
    {29, toRetornoOcorrenciasPagador},
    {15, toRetornoInstrucaoProtestoProcessada},
    {38, toRetornoConfirmaRecebimentoOrdemNaoProtestar},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {3, toRetornoEntradaRejeitada},
    {22, toRetornoRetiradoCartorioManutencaoCarteira},
    {11, toRetornoSerArquivoTitulosPendentes},
    {16, toRetornoTitJaBaixadoLiquidado},
    {1, toRetornoTituloNaoExiste},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {14, toRetornoVencimentoAlterado},
};

// Only the codes whose meaning depends on the layout have a text here; TextoDoCodigoLido looks up
// the others in Santander's common texts.
const TextoCodigo kDescricoes240Sofisa[] = {
    {17, u"17-Liq. Após Baixa/Liq.Tít. não Registrado"},
    {24, u"24-Retirada de Cartório/Manutenção em Carteira"},
    {25, u"25-Protestado e Baixado"},
    {26, u"26-Instrução Rejeitada"},
    {35, u"35-Título DDA Reconhecido Pelo Sacado"},
    {36, u"36-Título DDA Não Reconhecido Pelo Sacado"},
    {37, u"37-Título DDA Recusado Pela CIP"},
};
const TextoCodigo kDescricoes400Sofisa[] = {
    {17, u"17-Liquidado em Cartório"},
    {24, u"24-Custas de Cartório"},
    {25, u"25-Protestar Título"},
    {26, u"26-Sustar Protesto"},
    {51, u"51-Título DDA Reconhecido Pelo Sacado"},
    {52, u"52-Título DDA Não Reconhecido Pelo Sacado"},
    {53, u"53-Título DDA Recusado Pela CIP"},
};
// Remittance codes: the detail's movement codes and the kinds of the codes read.
const CodigoTipo kMovimentoSofisa[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento},          {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {9, toRemessaProtestar},                  {18, toRemessaSustarProtestoManterCarteira},
    {10, toRemessaTipo26},
};
// Wider than the movement table: 7 and 8 are recognised when read but have no entry for writing,
// so the two tables cannot be merged into one.
const CodigoTipo kCodigosRemessaSofisa[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento},          {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaTipo17},                     {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},        {18, toRemessaSustarProtestoManterCarteira}, {98, toRemessaTipo26},
};

// Document kinds of the detail, and of the codes a return reads.
const struct {
  // Compared exactly, case included, with the title's trimmed EspecieDoc.
  const char* especie;
  const char* codigo;
} kEspeciesSofisa[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                       {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
const struct {
  int codigo;
  const char* especie;
} kEspeciesLidasSofisa[] = {{1, "DM"}, {2, "NP"}, {3, "NS"}, {5, "RC"}, {6, "DS"}, {7, "LS"}, {8, "BDP"}, {19, "BCC"}};

// The first table of the layout that has the entry, else the second.
template <std::size_t A, std::size_t B>
int codigoDoTipoSofisa(const CodigoTipo (&Layout)[A], const CodigoTipo (&Comum)[B], TKvTipoOcorrencia Tipo) {
  // Order matters for kinds present in both tables. With the 400 layout,
  // toRetornoConfirmacaoRecebimentoInstrucaoProtesto gives 25 from the layout table and never
  // reaches 19 in the common one; with the 240 layout it is missing from the first table and gives
  // 19.
  const int c = cnab::CodigoDoTipo(Layout, Tipo);
  return c >= 0 ? c : cnab::CodigoDoTipo(Comum, Tipo);
}

// Whole days from the due date to a later date, else 0.
int diasAposVencimentoSofisa(const TKvTitulo& Titulo, TDateTime Data) {
  // The first test keeps an unset, zero date from counting. A date equal to the due date also
  // gives 0, which the callers take as no protest or no waiting days; a due date on the 10th and a
  // protest on the 15th give 5.
  return Data > 0 && Data > Titulo.Vencimento() ? DiasEntre(Titulo.Vencimento(), Data) : 0;
}

}  // namespace

// Both bank numbers are used when reading, since a return may carry either in its header.
// TamanhoConta is the width to which LerRetorno400 fills the account before it is validated.
TKvBancoSofisaSantander::TKvBancoSofisaSantander(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 33;
  Digito = 7;
  Nome = QStringLiteral("Banco Sofisa");
  NumeroCorrespondente = 637;
  TamanhoMaximoNossoNum = 12;
  TamanhoCarteira = 4;
  TamanhoConta = 10;
  MultiplicadorFinal = 9;
}

// A CNAB 240 remittance reaches the header, which refuses it with the bank's message.
bool TKvBancoSofisaSantander::EscreveRemessa(TKvLayoutRemessa) const { return true; }

QString TKvBancoSofisaSantander::GerarRegistroHeader240(int) {
  throw EKvBoletoRecusa(QStringLiteral("Não permitido para o layout deste banco."));
}

// The base is the title's number alone, with no wallet or branch in front, and it is neither
// filled nor cut here.
QString TKvBancoSofisaSantander::MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) { return Titulo.NossoNumero(); }

// The five fields must add up to 25 positions: 1 + 7 + 13 + 1 + 3. The 13 in the middle are the
// twelve of the number plus its check digit, so a longer number would not fit its field.
QString TKvBancoSofisaSantander::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre"), &Titulo);
  r.L(1, 1, QStringLiteral("9"))
      .N(2, 8, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .N(9, 21, Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo), QStringLiteral("o nosso número"))
      .L(22, 22, QStringLiteral("0"))
      .N(23, 25, c.Modalidade.trimmed(), QStringLiteral("a modalidade"));
  return r.Texto();
}

// The number is filled on the left to 12 characters, then come a space and the check digit. The
// digit is calculated from the title itself, not from the filled text.
QString TKvBancoSofisaSantander::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  // The title's carteira stays as it is: printing changes nothing.
  return PreencheEsquerda(Titulo.NossoNumero(), 12) + u' ' + CalcularDigitoVerificador(Titulo);
}

// An empty branch digit drops the whole branch part, leaving the bare beneficiary code. Otherwise
// branch 1234, digit 5 and code 7654321 give 1234-5/7654321.
QString TKvBancoSofisaSantander::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.AgenciaDigito.isEmpty() ? c.CodigoCedente : c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.CodigoCedente;
}

// The table follows LayoutRemessa, not the method that is reading: 25 becomes a processed protest
// instruction under c240 and a protest confirmation under any other layout.
TKvTipoOcorrencia TKvBancoSofisaSantander::CodOcorrenciaToTipo(int Codigo) {
  TKvTipoOcorrencia t = toRetornoTipo206;
  const bool achou = Boleto().LayoutRemessa == c240 ? cnab::TipoDoCodigo(kOcorrencias240Sofisa, Codigo, t)
                                                    : cnab::TipoDoCodigo(kOcorrencias400Sofisa, Codigo, t);
  // The condition groups as (achou || common lookup) ? t : default, so the common table is
  // searched only after the layout's own fails. A code in neither, such as 35 outside c240, ends
  // as toRetornoTipo206.
  return achou || cnab::TipoDoCodigo(kOcorrenciasComunsSofisa, Codigo, t) ? t : toRetornoTipo206;
}

// Not an exact inverse of CodOcorrenciaToTipo. Code 22 read under c240 comes back as 24, because
// the layout table wins, and toRetornoTipo206 comes back as 02. Whoever needs the code as it was
// read must use CodigoLido.
QString TKvBancoSofisaSantander::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  const int c = Boleto().LayoutRemessa == c240 ? codigoDoTipoSofisa(kCodigos240Sofisa, kCodigosComunsSofisa, Tipo)
                                               : codigoDoTipoSofisa(kCodigos400Sofisa, kCodigosComunsSofisa, Tipo);
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

// Goes through the code, so the text belongs to the code that TipoOcorrenciaToCod picks: in the
// 400 layout a kind read from 19 is described by the text of 25.
QString TKvBancoSofisaSantander::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return TextoDoCodigoLido(TipoOcorrenciaToCod(Tipo).toInt());
}

// Takes the number as read, without a detour through the kind, and so keeps 19 and 25 apart. A
// code without a text in either source gives an empty string.
QString TKvBancoSofisaSantander::TextoDoCodigoLido(int Codigo) {
  const char16_t* t = Boleto().LayoutRemessa == c240 ? cnab::TextoDoCodigo(kDescricoes240Sofisa, Codigo)
                                                     : cnab::TextoDoCodigo(kDescricoes400Sofisa, Codigo);
  if (!t) t = TKvBancoSantander::DescricaoComumSantander(Codigo);
  return t ? QString::fromUtf16(t) : QString();
}

QString TKvBancoSofisaSantander::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  return TKvBancoSantander::MotivoRejeicaoSantander(Boleto().LayoutRemessa == c240, Tipo, Codigo);
}

// A code missing from the table counts as a registration, so an unknown movement raises no error
// here.
TKvTipoOcorrencia TKvBancoSofisaSantander::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  return cnab::TipoDoCodigo(kCodigosRemessaSofisa, Codigo, t) ? t : toRemessaRegistrar;
}

QString TKvBancoSofisaSantander::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoMovimento(kMovimentoSofisa, Tipo);
}

// The record number is the fixed 000001, while details count from the list's size. The header must
// therefore enter an empty list, and before any title.
void TKvBancoSofisaSantander::GerarRegistroHeader400(int, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .A(27, 46, c.CodigoTransmissao)
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("637"))
      .A(80, 94, QStringLiteral("BANCO SOFISA SA"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoSofisaSantander::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  // The wallet's code in its one position: 101, 102 and 201 have one; another wallet
  // goes as its number when that has a single digit, and is refused otherwise.
  qint64 carteira = 0;
  LeInteiro(Titulo.Carteira().trimmed(), carteira);
  const qint64 codigoCarteira = carteira == 102 ? 5 : carteira == 201 ? 6 : carteira == 101 ? 4 : carteira;
  // Position 108 holds a single digit. Wallet 102 has become 5 by now and wallet 3 stays 3, but
  // 104 has no mapping, is still 104 and is refused.
  if (codigoCarteira < 0 || codigoCarteira > 9) RecusaValor(Titulo, QStringLiteral("a carteira"), Titulo.Carteira());
  // Only code 5, that is wallet 102, sends a branch: the digits of the agency followed by its
  // check digit, so 1234 and 5 fill positions 143 to 147 with 12345. The others send zero.
  const QString agenciaCobradora =
      codigoCarteira == 5 ? SoDigitos(c.Agencia()) + SoDigitos(c.AgenciaDigito) : QStringLiteral("0");
  // The protest asks for instruction 06, for this record only.
  QString instrucao1 = Titulo.Instrucao1.trimmed(), instrucao2 = Titulo.Instrucao2.trimmed();
  // A protest date on or before the due date gives 0 and adds no instruction. Otherwise 06 is
  // added unless one of the two slots already has it: in the first slot if that is empty, else in
  // the second, where it takes the place of what was there. The changes are made on local copies,
  // so generating again starts from the same title.
  const int diasProtesto = diasAposVencimentoSofisa(Titulo, Titulo.DataProtesto());
  if (diasProtesto > 0 && instrucao1 != u"06" && instrucao2 != u"06") {
    if (instrucao1.isEmpty())
      instrucao1 = QStringLiteral("06");
    else
      instrucao2 = QStringLiteral("06");
  }
  const QString especie = Titulo.EspecieDoc.trimmed();
  // Starting value for a kind not in the table: the title's own text, brought to at least two
  // characters, so a numeric code already in EspecieDoc passes through. A match such as DM
  // replaces it with 01.
  QString codigoEspecie = Titulo.EspecieDoc.rightJustified(2, u' ');
  for (const auto& e : kEspeciesSofisa)
    if (especie == QLatin1String(e.especie)) codigoEspecie = QString::fromLatin1(e.codigo);
  // The base sets the scale of the field: the same figure comes out a hundred times larger as a
  // percentage than as a fixed amount, since 10000 takes the place of 100.
  const qint64 multa = CentavosDoPercentual(Currency(Titulo.MultaValorFixo ? 100 : 10000), Titulo.PercentualMulta);
  QString nossoNumero = Titulo.NossoNumero();
  // Keeps the last twelve characters, the width of positions 74 to 85: 0123456789012 goes out as
  // 123456789012.
  if (nossoNumero.size() > 12) nossoNumero = nossoNumero.right(12);

  // The fields follow one another without a gap from 1 to 400, so widening one means moving its
  // neighbours. A discount date before 2000 is sent as an empty date. The record number is taken
  // before this record is appended, hence size plus one: with only the header in the list it is 2.
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pJuridica ? QStringLiteral("02") : QStringLiteral("01"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .A(18, 37, c.CodigoTransmissao.trimmed())
      .A(38, 62, Titulo.SeuNumero)
      .L(63, 73, QStringLiteral("00000000000"))
      .N(74, 85, nossoNumero, QStringLiteral("o nosso número"))
      .N(86, 86, CalcularDigitoVerificador(Titulo), QStringLiteral("o dígito do nosso número"))
      .Brancos(87, 89)
      .L(90, 90, Titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"))
      .Centavos(91, 103, multa, QStringLiteral("a multa"))
      .N(104, 105, diasAposVencimentoSofisa(Titulo, Titulo.DataMulta), QStringLiteral("os dias da multa"))
      .Brancos(106, 107)
      .N(108, 108, codigoCarteira, QStringLiteral("a carteira"))
      .N(109, 110, TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo), QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("033"))
      .N(143, 147, agenciaCobradora, QStringLiteral("a agência cobradora"))
      .A(148, 149, cnab::EspecieNoCampo(r, 148, codigoEspecie))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, instrucao1, QStringLiteral("a primeira instrução"))
      .N(159, 160, instrucao2, QStringLiteral("a segunda instrução"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? TDateTime(0) : Titulo.DataDesconto,
            QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .N(219, 220, TipoSacadoToCodigo(Titulo), QStringLiteral("o tipo do pagador"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero)
      .A(315, 326, s.Bairro)
      .A(327, 334, SoDigitos(s.CEP))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, s.NomeSacado)
      .Brancos(382, 391)
      .N(392, 393, diasProtesto, QStringLiteral("os dias de protesto"))
      .L(394, 394, QStringLiteral("0"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // Taken before the append so that both numbers rest on the same count: with only the header
  // present, antes is 1, the detail is record 2 and its message record 3.
  const int antes = int(Remessa.size());
  Remessa.append(MaiusculasAZ(r.Texto()));
  if (Titulo.Mensagem.isEmpty()) return;
  // One message record with the first five lines.
  QString linhas;
  // Five lines of 69 make the 345 characters of positions 3 to 347. Filling each line keeps the
  // next at its place, the second starting at position 72; lines after the fifth are not sent.
  for (int i = 0; i < 5 && i < Titulo.Mensagem.size(); ++i) linhas += PreencheDireita(Titulo.Mensagem.at(i), 69);
  TRegistroCnab m = Registro(400, QStringLiteral("mensagem"), &Titulo);
  m.L(1, 2, QStringLiteral("20"))
      .A(3, 347, linhas)
      .Brancos(348, 394)
      .N(395, 400, antes + 2, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(m.Texto()));
}

// Needs at least one line, since the header is read with at(0). The second line names the
// beneficiary; value(1) gives an empty string when there is none, so a header alone does not index
// past the list.
void TKvBancoSofisaSantander::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  // The default of -1 equals neither accepted number, so a header without a usable bank number is
  // refused as well.
  const qint64 banco = header.Inteiro(77, 3, -1);
  if (banco != Numero && banco != NumeroCorrespondente)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);

  const QString nome = header.Aparado(47, 30);
  const TLinhaRetorno primeira(Linhas.value(1), arquivo, 2);
  const QString agencia = primeira.Aparado(18, 4);
  // The account is split in the record: eight characters from 22 and one more at 384, with its
  // check digit at 385. The parts are joined, reduced to digits and filled on the left to ten.
  const QString conta = PreencheEsquerda(SoDigitos(primeira.Aparado(22, 8) + primeira.Texto(384, 1)), TamanhoConta);
  const QString digitoConta = primeira.Texto(385, 1);
  const bool cpf = primeira.Inteiro(2, 2, 0) == 1;
  // Both documents end at position 17 of the same field: a CNPJ takes all 14 characters from 4,
  // while a CPF takes the last 11, from 7.
  const QString documento = cpf ? primeira.Texto(7, 11) : primeira.Texto(4, 14);
  b.DataCreditoLanc = header.Data(95, 6, ano);
  // The return names the beneficiary by his branch and account alone.
  b.NomeiaContaRetorno(agencia, conta, digitoConta);
  ValidarDadosRetorno(agencia, conta, false, SoDigitos(documento));
  // The file's beneficiary is taken over only when the reading trusts the file: a
  // beneficiary set by the program keeps its own data.
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
  }
  b.DataArquivo = header.Data(95, 6, ano);
  c.TipoInscricao = cpf ? pFisica : pJuridica;

  // Cleared only after the bank number has been accepted, so a file of another bank leaves the
  // titles already loaded untouched.
  b.ListadeBoletos.Clear();
  // Skips the first and last lines, the header and the closing record; with two lines or fewer no
  // title is created. The line number handed on is i + 1, counted from one.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->SetNossoNumero(l.Texto(95, 12));
    t->SetCarteira(l.Texto(108, 1));
    const QString codigo = l.Texto(109, 2);
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    // Kept as text beside the kind, because different codes can share a kind and unknown ones all
    // become toRetornoTipo206.
    t->OcorrenciaOriginal.CodigoLido = codigo;
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->NumeroDocumento = l.Texto(117, 10);
    // Up to three reasons of three characters each, read only when positions 135 and 136 hold a
    // number above zero. Blank slots are skipped before the strict read. Code and description are
    // appended together, so equal indexes in the two lists belong to each other. The kind must
    // already be set, as the description depends on it.
    if (l.Inteiro(135, 2, 0) > 0) {
      for (const int de : {137, 140, 143}) {
        const QString motivo = l.Texto(de, 3);
        if (motivo == u"   ") continue;
        t->MotivoRejeicaoComando.append(motivo);
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(
            t->OcorrenciaOriginal.Tipo, int(l.InteiroEstrito(de, 3, QStringLiteral("o motivo de rejeição")))));
      }
    }
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    // A code outside the table, or the default -1, matches nothing and leaves EspecieDoc as the
    // new title had it.
    const qint64 especie = l.Inteiro(174, 2, -1);
    for (const auto& e : kEspeciesLidasSofisa)
      if (e.codigo == especie) t->EspecieDoc = QString::fromLatin1(e.especie);
    t->ValorDespesaCobranca = l.Valor(176, 13);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    // Two separate amounts of the record, at 202 and 267, are added into this one field.
    t->ValorMoraJuros = l.Valor(202, 13) + l.Valor(267, 13);
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorPago = t->ValorRecebido;
    t->ValorOutrosCreditos = l.Valor(280, 13);
    // Only an N means not accepted; a blank or any other character counts as accepted.
    t->Aceite = l.Texto(294, 1) == u"N" ? atNao : atSim;
    // A zero credit date means no credit yet to record, so DataCredito is left as it was instead
    // of being set from an empty field.
    if (l.Inteiro(296, 6, 0) != 0) t->DataCredito = l.Data(296, 6, ano);
    t->Sacado.NomeSacado = l.Texto(302, 36);
  }
}

}  // namespace kvboleto
