/*
 * Builds the CNAB 400 and CNAB 240 remittance records of bank 136 and reads its CNAB 400 return,
 * on top of TKvBancoUnicredRS, which supplies what is not overridden here. The tables at the top
 * translate between codes, occurrence kinds and texts, and the remittance and return methods both
 * go through them. One fine calculation serves both layouts. The inherited fields Nome and
 * TamanhoMaximoNossoNum are shared state that two methods change for the length of a call, with a
 * guard that puts them back. The 240 header also resets the batch totals, so it has to come before
 * the titles are written.
 */
#include "finance/boleto/banks/KvBancoUnicredES.h"

#include <cmath>

#include "finance/boleto/banks/KvCnabBancos.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

using cnab::CodigoTipo;
using cnab::TextoCodigo;

// Return codes and their kinds, and their texts.
const CodigoTipo kOcorrenciasUnicredES[] = {
    {1, toRetornoLiquidacaoCartorio},
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoInstrucaoRejeitada},
    {4, toRetornoTituloProtestadoSustadoJudicialmente},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoTituloLiquidadoCartorioChequeProprioDevedor},
    {8, toRetornoTituloProtestadoSustadoJudicialmenteDefinitivo},
    {9, toRetornoLiquidacaoTituloDescontado},
    {10, toRetornoInstrucaoProtestoProcessada},
    {11, toRetornoProtestoCartorio},
    {12, toRetornoSustacaoSolicitada},
    {13, toRetornoTituloUtilizadoComoGarantiaOperacaoDesconto},
    {14, toRetornoTituloDesistenciaGarantiaOperacaoDesconto},
};
// Holds the same codes as the table of kinds above, with no 5 in either. TipoOcorrenciaToDescricao
// goes from kind to code to text, so a code added to the kinds needs its text here or the
// description comes out empty.
const TextoCodigo kDescricoesUnicredES[] = {
    {1, u"01-Título Protestado Pago em Cartório"},
    {2, u"02-Instrução Confirmada"},
    {3, u"03-Instrução Rejeitada"},
    {4, u"04-Título protestado sustado judicialmente"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Título Liquidado em Cartório Com Cheque do Próprio Devedor"},
    {8, u"08-Título Protestado Sustado Judicialmente em Definitivo"},
    {9, u"09-Liquidação de Título Descontado"},
    {10, u"10-Protesto Solicitado"},
    {11, u"11-Protesto em Cartório"},
    {12, u"12-Sustação Solicitada"},
    {13, u"13-Título Utilizado Como Garantia em Operação de Desconto"},
    {14, u"14-Título Com Desistência de Garantia em Operação de Desconto"},
};

// Remittance codes of the kinds, CNAB 240 and CNAB 400 (any other kind registers, 01).
const CodigoTipo kRemessa240UnicredES[] = {
    {2, toRemessaBaixar},       {4, toRemessaConcederAbatimento},          {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {9, toRemessaProtestar},              {25, toRemessaSustarProtestoBaixarTitulo},
    {11, toRemessaSustarProtestoManterCarteira}, {22, toRemessaTipo17},   {23, toRemessaTipo58},
};
// Codes 11, 22 and 25 stand for other kinds here than in the CNAB 240 table, and 26 and 40 exist
// only here. A kind held by one table alone therefore goes out as 01 in the other layout.
const CodigoTipo kRemessa400UnicredES[] = {
    {2, toRemessaBaixar},       {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {9, toRemessaProtestar},     {22, toRemessaTipo18},
    {23, toRemessaTipo58},      {25, toRemessaTipo74},            {11, toRemessaTipo75},
    {26, toRemessaTipo77},      {40, toRemessaTipo78},
};

// The reason texts name the instruction that gave rise to the occurrence, whatever the
// occurrence; some carry the en dash as the bank writes them.
const TextoCodigo kMotivosUnicredES[] = {
    {0, u"00 \u2013 Sem Tipo de Instrução Origem a informar"},
    {1, u"01 - Remessa"},
    {2, u"02 - Pedido de Baixa"},
    {4, u"04 - Concessão de Abatimento"},
    {5, u"05 - Cancelamento de Abatimento"},
    {6, u"06 - Alteração de vencimento"},
    {8, u"08 - Alteração de Seu Número"},
    {9, u"09 \u2013 Protestar"},
    {10, u"10 - Baixa por Decurso de Prazo \u2013 Solicitação CIP"},
    {11, u"11 - Sustar Protesto e Manter em Carteira"},
    {25, u"25 - Sustar Protesto e Baixar Título"},
    {26, u"26 \u2013 Protesto automático"},
    {31, u"31 - Alteração de outros dados (Alteração de dados do pagador)"},
    {40, u"40 - Alteração de Carteira"},
};

// The percentage of the amount in whole cents, the fraction of a cent dropped.
qint64 centavosTruncadosUnicredES(Currency Valor, double Percentual) {
  // The double is rounded to an integer first because a percentage such as 0.07 has no exact
  // binary form; cutting it directly could lose a whole cent in the division below.
  const qint64 centesimos = qint64(std::llround(Percentual * 10000.0));  // percent with four decimals
  // The product needs 128 bits: at 100% the factor is 1,000,000, and a 64-bit product would
  // overflow from about 922 million reais.
  const __int128 produto = __int128(Valor.bruto()) * centesimos;        // reais x 10^8 x percent
  // Dividing by 10^8 leaves cents. For 33.99 at 2%, 339900 x 20000 = 6798000000, which gives 67
  // and not the 68 that rounding would give.
  return qint64(produto / (__int128(10000) * 10000));
}

// The fine of a record in cents for its code: "1" an amount (the fine in reais when it
// is one, else its percentage of the document, truncated), "2" the percentage in
// hundredths.
qint64 multaUnicredES(const TKvTitulo& Titulo, const QString& Codigo) {
  // PercentualMulta holds reais when MultaValorFixo is set and a percentage otherwise, so the flag
  // has to be tested before the number is used.
  if (Codigo == u"1")
    return Titulo.MultaValorFixo ? Centavos(Currency(Titulo.PercentualMulta))
                                 : centavosTruncadosUnicredES(Titulo.ValorDocumento(), Titulo.PercentualMulta);
  // Taking the percentage of 100 reais turns it into hundredths: 2% of 100.00 is 2.00, sent as
  // 200.
  if (Codigo == u"2") return CentavosDoPercentual(Currency(100), Titulo.PercentualMulta);
  // Any other code, such as the "3" of a title without a fine, carries no amount.
  return 0;
}

}  // namespace

// The base constructor runs first, so these assignments replace whatever it set for the same
// fields.
TKvBancoUnicredES::TKvBancoUnicredES(TKvBanco* AOwner) : TKvBancoUnicredRS(AOwner) {
  Digito = 8;
  Nome = QStringLiteral("UNICRED DO BRASIL");
  Numero = 136;
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 10;
  TamanhoCarteira = 2;
  IdentificadorSistema = QStringLiteral("000");
  CodigosMoraAceitos = QStringLiteral("125");
  MultiplicadorFinal = 9;
  LayoutVersaoLote = 44;
  LayoutVersaoArquivo = 85;
}

// A LayoutVersaoLote of 944 works as a switch for the short name in the headers. It is not a
// version to be sent: GerarRegistroHeader240 writes 44 in its place.
QString TKvBancoUnicredES::NomeCabecalho() const {
  return LayoutVersaoLote == 944 ? QStringLiteral("UNICRED") : Nome;
}

QString TKvBancoUnicredES::MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) {
  return PreencheEsquerda(Titulo.NossoNumero(), TamanhoMaximoNossoNum);
}

// The number is padded to the same width as in MontarCampoCalculoNossoNumero, then joined to its
// check digit by a hyphen. The width is the current TamanhoMaximoNossoNum, which LerRetorno400
// changes while it runs.
QString TKvBancoUnicredES::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return PreencheEsquerda(Titulo.NossoNumero(), TamanhoMaximoNossoNum) + u'-' + CalcularDigitoVerificador(Titulo);
}

// The kind comes as an argument and the title is ignored, because the detail record may replace
// the title's own kind when the fine is in reais.
QString TKvBancoUnicredES::DefineCodigoMulta400(const TKvTitulo&, TKvCodigoMulta CodigoMulta) const {
  switch (CodigoMulta) {
    case cmValorFixo: return QStringLiteral("1");
    case cmPercentual: return QStringLiteral("2");
    default: return QStringLiteral("3");
  }
}

QString TKvBancoUnicredES::DefineCodigoJuros400(const TKvTitulo& Titulo) const {
  // The amount is tested before the kind, so a title set to cjValorDia with no interest gives 5
  // and not 1.
  if (Titulo.ValorMoraJuros == Currency()) return QStringLiteral("5");
  switch (Titulo.CodigoJuros) {
    case cjValorDia: return QStringLiteral("1");
    case cjTaxaMensal: return QStringLiteral("2");
    case cjValorMensal: return QStringLiteral("3");
    case cjTaxaDiaria: return QStringLiteral("4");
    default: return QStringLiteral("5");
  }
}

// Only a fixed-value discount gives 1; the other kinds all give 0.
QString TKvBancoUnicredES::DefineCodigoDesconto400(const TKvTitulo& Titulo) const {
  return Titulo.CodigoDesconto == cdValorFixo ? QStringLiteral("1") : QStringLiteral("0");
}

void TKvBancoUnicredES::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  // The base header with the name of the switch; the bank's name stays.
  const QString nome = Nome;
  // The guard is created before Nome is changed, so the name also comes back if the base method
  // throws.
  RestauraAoSair restaura([this, nome] { Nome = nome; });
  Nome = NomeCabecalho();
  TKvBancoUnicredRS::GerarRegistroHeader400(NumeroRemessa, Remessa);
}

// Returns two records in one string, the file header and the header of the single batch, joined by
// CR LF with no line end after the second.
QString TKvBancoUnicredES::GerarRegistroHeader240(int NumeroRemessa) {
  // The totals of the batch start again here; without this a second remittance from the same
  // object would add to the first.
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalTitulos = Currency();
  const TKvCedente& c = Cedente();
  // The clock is read once, so the file header and the batch header cannot carry different dates
  // when the call runs across midnight.
  const TDateTime agora = Boleto().Agora();
  // Turns the switch value 944 back into the real batch version, 44; other values pass unchanged.
  const int versaoLote = LayoutVersaoLote == 944 ? 44 : LayoutVersaoLote;

  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  // The column pairs are first and last position, both included, and must follow one another
  // without gap or overlap up to 240. In the time mask nn stands for minutes, since mm is the
  // month.
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .N(18, 18, DefineTipoInscricao(), QStringLiteral("o tipo de inscrição"))
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .Brancos(33, 52)
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(58, DefineCampoDigitoAgencia(), QStringLiteral("o dígito da agência"))
      .N(59, 72, c.CodigoCedente.trimmed(), QStringLiteral("o código do beneficiário"))
      .A(73, 102, c.Nome)
      .A(103, 132, NomeCabecalho())
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do layout do arquivo"))
      .N(167, 171, DensidadeGravacao, QStringLiteral("a densidade de gravação"))
      .L(172, 174, QStringLiteral("000"))
      .L(175, 191, QStringLiteral("REMESSA-PRODUCAO "))
      .Brancos(192, 240);

  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  // The CNPJ/CPF has 15 columns here (19 to 33) against 14 in the file header, which moves the
  // fields after it one column to the right. The two chains cannot share positions.
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .N(14, 16, versaoLote, QStringLiteral("a versão do layout do lote"))
      .Brancos(17, 17)
      .N(18, 18, DefineTipoInscricao(), QStringLiteral("o tipo de inscrição"))
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .Brancos(34, 53)
      .N(54, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(59, DefineCampoDigitoAgencia(), QStringLiteral("o dígito da agência"))
      .N(60, 72, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(73, DefineCampoDigitoConta(), QStringLiteral("o dígito da conta"))
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .Zeros(200, 207)
      .L(208, 209, QStringLiteral("00"))
      .Brancos(210, 240);
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

// Fills columns 1 to 218 of the detail and leaves the record and the list to PagadorDetalhe400;
// nothing is added to Remessa here before that call.
void TKvBancoUnicredES::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  QString nossoNumero, digito;
  DefineNossoNumeroEDigito(nossoNumero, digito, Titulo);
  const QString carteira = Titulo.Carteira().trimmed();
  if (!SoTemDigitos(carteira)) RecusaValor(Titulo, QStringLiteral("a carteira"), carteira);
  // Leading zeros go before the length is checked, so that padding does not count as digits:
  // 0001234567 has seven and is accepted, 0012345678 has eight and is refused.
  const QString conta = SemZerosEsquerda(SoDigitos(c.Conta()));
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The limit is seven digits although the field has twelve columns and TamanhoConta is 10, so a
  // longer account must be caught here; the field width would not show it.
  if (conta.size() > 7) r.Recusa(8, 19, QStringLiteral("a conta"), QStringLiteral("não cabe em 7 dígitos: %1").arg(conta));
  // A fine in reais is a fine of the first kind, for this record only.
  const TKvCodigoMulta tipoMulta = Titulo.MultaValorFixo ? cmValorFixo : Titulo.CodigoMulta;
  // With PercentualMulta at 2, a fine in reais gives code 1 and 200 cents, and cmPercentual gives
  // code 2 and 200 hundredths. cmValorFixo without the reais flag gives code 1 and 2% of the
  // document, 301 cents on 150.55.
  const QString codigoMulta = Titulo.PercentualMulta > 0 ? DefineCodigoMulta400(Titulo, tipoMulta) : QStringLiteral("3");
  const qint64 valorMulta = multaUnicredES(Titulo, codigoMulta);
  // The code is kept because it is used twice, as the occurrence and to decide whether the rebate
  // is sent: only movement 04 carries ValorAbatimento, the others send zero.
  const QString movimento = TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo);
  // Both a protest date and a number of days are required; with either missing the record says
  // code 3 and 0 days.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DiasDeProtesto > 0;
  r.L(1, 1, QStringLiteral("1"))
      .N(2, 6, SemZerosEsquerda(SoDigitos(c.Agencia())), QStringLiteral("a agência"))
      .Digito(7, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(8, 19, conta, QStringLiteral("a conta"))
      .Digito(20, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .L(21, 21, QStringLiteral("0"))
      .N(22, 24, carteira, QStringLiteral("a carteira"))
      .Zeros(25, 37)
      .A(38, 62, Titulo.SeuNumero)
      .L(63, 65, QStringLiteral("136"))
      .Zeros(66, 67)
      .Brancos(68, 92)
      .L(93, 93, QStringLiteral("0"))
      .N(94, 94, codigoMulta, QStringLiteral("o código da multa"))
      .Centavos(95, 104, valorMulta, QStringLiteral("a multa"))
      .N(105, 105, DefineCodigoJuros400(Titulo), QStringLiteral("o código de juros"))
      .L(106, 106, QStringLiteral("N"))
      .Brancos(107, 108)
      .N(109, 110, movimento, QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.SeuNumero)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Zeros(140, 142)
      .Zeros(143, 147)
      .Zeros(148, 149)
      .N(150, 150, DefineCodigoDesconto400(Titulo), QStringLiteral("o código de desconto"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .L(157, 157, QStringLiteral("0"))
      .N(158, 158, protesto ? CodigoNegativacaoToCodigo(Titulo) : QStringLiteral("3"), QStringLiteral("o código de protesto"))
      .N(159, 160, protesto ? Titulo.DiasDeProtesto : 0, QStringLiteral("os dias de protesto"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? TDateTime(0) : Titulo.DataDesconto,
            QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDescontoAntDia, QStringLiteral("o desconto por dia"))
      .N(193, 203, nossoNumero + digito, QStringLiteral("o nosso número"))
      .Zeros(204, 205)
      .Valor(206, 218, movimento == u"04" ? Titulo.ValorAbatimento : Currency(), QStringLiteral("o abatimento"));
  PagadorDetalhe400(r, Titulo, Remessa);
}

// Interest code 5 forces a zero amount, whatever ValorMoraJuros holds; the other codes keep the
// base calculation.
Currency TKvBancoUnicredES::JurosSegmentoP(const TKvTitulo& Titulo) {
  if (DefineCodigoMoraJuros(Titulo) == u"5") return Currency();
  return TKvBancoUnicredRS::JurosSegmentoP(Titulo);
}

// Unlike the CNAB 400 detail, the code is taken here without looking at the protest date or days.
QString TKvBancoUnicredES::ProtestoSegmentoP(const TKvTitulo& Titulo) { return CodigoNegativacaoToCodigo(Titulo); }

qint64 TKvBancoUnicredES::MultaSegmentoR(const TKvTitulo& Titulo, const QString& CodigoMulta) {
  return multaUnicredES(Titulo, CodigoMulta);
}

// Checks the header and the first detail against the bank and the beneficiary, then rebuilds the
// title list from the detail lines. Linhas must have at least one line. The readers of
// TLinhaRetorno take a start and a length, not first and last column as in the remittance: (95, 6)
// is columns 95 to 100.
void TKvBancoUnicredES::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  if (header.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);

  const QString codigoEmpresa = header.Aparado(108, 14);
  const QString nomeEmpresa = header.Aparado(47, 30);
  b.NumeroArquivo = int(header.Inteiro(101, 7, 0));
  if (header.Inteiro(95, 6, 0) > 0) b.DataArquivo = header.Data(95, 6, ano);

  // The beneficiary's branch, account and document are taken from the second line of the file;
  // value(1) gives an empty string when there is none, where at(1) would be out of range.
  const TLinhaRetorno primeira(Linhas.value(1), arquivo, 2);
  const QString agencia = primeira.Aparado(18, 4);
  const QString conta = primeira.Aparado(23, 8);
  const QString digitoConta = primeira.Texto(31, 1);
  const bool cpf = primeira.Inteiro(2, 2, 0) == 1;
  // The document field is columns 4 to 17. A CNPJ fills its 14 digits, while a CPF sits at the
  // right end, 11 digits from column 7.
  const QString documento = cpf ? primeira.Texto(7, 11) : primeira.Texto(4, 14);

  ValidarDadosRetorno(agencia, conta, false, QString());
  // The company code is compared only when the beneficiary is not to be taken from the file. The
  // configured code is padded to 14, the width of the header field.
  if (!b.LeCedenteRetorno && codigoEmpresa != PreencheEsquerda(c.CodigoCedente, 14))
    throw EKvBoletoRecusa(QStringLiteral("Código da Empresa do arquivo inválido"));
  c.TipoInscricao = cpf ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) AssumeCedenteRetorno400(documento, codigoEmpresa, nomeEmpresa, agencia, conta, digitoConta);

  // The old titles are dropped only after the bank and company checks, so a file refused by those
  // leaves the list as it was.
  b.ListadeBoletos.Clear();
  // The return carries own numbers of up to 17 digits: the width is widened while the
  // details are read and put back however the reading ends.
  const int tamanhoNosso = TamanhoMaximoNossoNum;
  RestauraAoSair restaura([this, tamanhoNosso] { TamanhoMaximoNossoNum = tamanhoNosso; });
  TamanhoMaximoNossoNum = 17;
  // Skips the first and last lines, the header and the trailer: of five lines, indexes 1 to 3 are
  // read. The i + 1 gives the line number counted from one.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(280, 26);
    t->NumeroDocumento = l.Texto(117, 10);
    QString codigo = l.Texto(109, 2);
    if (codigo == u"  ") codigo = QStringLiteral("00");
    // A code that is no number ("O6", "+6") refuses the line, never reads as 0 or 6.
    const qint64 ocorrencia = l.Inteiro(109, 2, 0);
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(ocorrencia));
    // The text of the code is kept beside the kind, so a code outside the table, such as 05, can
    // still be told apart after its kind has become toRetornoTipo206.
    t->OcorrenciaOriginal.CodigoLido = codigo;
    QString motivo = l.Texto(327, 2);
    int codigoMotivo = 0;
    if (motivo == u"  ")
      motivo = QStringLiteral("00");
    else
      codigoMotivo = int(l.InteiroEstrito(327, 2, QStringLiteral("o motivo de rejeição")));
    // Reason and description are appended together, one of each per line, so the two lists stay in
    // step. A blank reason becomes 00, which has a text of its own.
    t->MotivoRejeicaoComando.append(motivo);
    t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, codigoMotivo));
    // Blank or zero dates are skipped, here and for due date and credit, so the title keeps the
    // value it was created with.
    if (l.Inteiro(111, 6, 0) > 0) t->DataOcorrencia = l.Data(111, 6, ano);
    if (l.Inteiro(147, 6, 0) > 0) t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorRecebido = l.Valor(306, 13);
    t->ValorPago = l.Valor(254, 13);
    t->SetNossoNumero(l.Texto(46, 17));
    t->ValorDespesaCobranca = l.Valor(182, 7);
    t->Liquidacao.Banco = int(l.Inteiro(166, 3, -1));
    t->Liquidacao.Agencia = l.Texto(169, 4);
    t->Liquidacao.Origem.clear();
    if (l.Inteiro(176, 6, 0) > 0) t->DataCredito = l.Data(176, 6, ano);
  }
}

TKvTipoOcorrencia TKvBancoUnicredES::CodOcorrenciaToTipo(int Codigo) {
  TKvTipoOcorrencia t = toRetornoTipo206;
  return cnab::TipoDoCodigo(kOcorrenciasUnicredES, Codigo, t) ? t : toRetornoTipo206;
}

QString TKvBancoUnicredES::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  // Kinds outside the table give 02.
  const int c = cnab::CodigoDoTipo(kOcorrenciasUnicredES, Tipo);
  // Codes are always two digits, so 6 comes back as "06".
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

QString TKvBancoUnicredES::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  const char16_t* t = cnab::TextoDoCodigo(kDescricoesUnicredES, TipoOcorrenciaToCod(Tipo).toInt());
  return t ? QString::fromUtf16(t) : QString();
}

QString TKvBancoUnicredES::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia, int Codigo) {
  const char16_t* t = cnab::TextoDoCodigo(kMotivosUnicredES, Codigo);
  // An unknown reason such as 07 gets this general text; its number remains in
  // MotivoRejeicaoComando.
  return t ? QString::fromUtf16(t) : QStringLiteral("XX \u2013 Evento Não Mapeado");
}

TKvTipoOcorrencia TKvBancoUnicredES::CodOcorrenciaToTipoRemessa(int Codigo) {
  // Both layouts read their codes as the CNAB 400 kinds.
  TKvTipoOcorrencia t = toRemessaRegistrar;
  return cnab::TipoDoCodigo(kRemessa400UnicredES, Codigo, t) ? t : toRemessaRegistrar;
}

QString TKvBancoUnicredES::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  // The result depends on the layout set in the boleto at the time of the call: toRemessaTipo17
  // gives 22 in CNAB 240 but 01 in CNAB 400, where 22 belongs to toRemessaTipo18.
  return Boleto().LayoutRemessa == c240 ? cnab::CodigoMovimento(kRemessa240UnicredES, Tipo)
                                        : cnab::CodigoMovimento(kRemessa400UnicredES, Tipo);
}

}  // namespace kvboleto
