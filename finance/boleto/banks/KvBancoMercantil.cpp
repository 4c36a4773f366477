/*
 * Builds Banco Mercantil's own number, barcode free field and CNAB 400 remittance lines.
 * MontarNossoNumeroMercantil is the centre: the free field, the printed own number and positions
 * 63 to 77 of the detail all take its result, so the three agree. The branch and the beneficiary's
 * code reach it and the detail through two private getters that throw EKvBoletoRecusa on bad
 * input. The header has to enter the list before the details, because it carries the fixed number
 * 000001 and each detail numbers itself from the list's size. One table translates remittance
 * codes in both directions, with registration as the fallback.
 */
#include "finance/boleto/banks/KvBancoMercantil.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

// The remittance codes of the detail, both ways.
const cnab::CodigoTipo kRemessaMercantil[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {8, toRemessaAlterarNumeroControle},
    {31, toRemessaOutrasOcorrencias},
};

// A negative result means the kind has no entry in the table, and the title then goes out as "01".
// A kind that is found is filled to two digits: toRemessaProtestar gives 9 and so "09".
QString codigoRemessaMercantil(TKvTipoOcorrencia Tipo) {
  const int c = cnab::CodigoDoTipo(kRemessaMercantil, Tipo);
  return c < 0 ? QStringLiteral("01") : InteiroComZeros(c, 2);
}

}  // namespace

// The sizes here are those the composed own number counts on: a sequence of up to 6 and a wallet
// of 2, next to a branch of 4, a modality of 2 and one digit, make the 15 positions the detail
// demands.
TKvBancoMercantil::TKvBancoMercantil(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 1;
  Nome = QStringLiteral("Banco Mercantil");
  Numero = 389;
  TamanhoMaximoNossoNum = 6;
  TamanhoCarteira = 2;
}

// CNAB 400 only: the bank's CNAB 240 would hold headers and trailers without a title.
bool TKvBancoMercantil::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

QString TKvBancoMercantil::Modalidade() const {
  const QString m = Cedente().Modalidade.trimmed();
  return m.size() == 2 ? m : QStringLiteral("22");
}

// Both the digit's input and the composed number take the branch from here, so a bad branch stops
// the title before any part of its number exists.
QString TKvBancoMercantil::agencia(const TKvTitulo& Titulo) const {
  const QString a = Cedente().Agencia().trimmed();
  if (!SoTemDigitos(a))
    throw EKvBoletoRecusa(QStringLiteral("Boleto %1: a agência do cedente \"%2\" não é um número; o nosso número do %3 "
                                         "e o seu dígito não teriam a mesma agência")
                              .arg(Nome, a, Titulo.Identificacao()));
  return a;
}

QString TKvBancoMercantil::codigoCedente(const TKvTitulo& Titulo) const {
  const QString c = Cedente().CodigoCedente.trimmed();
  if (c.size() != 9 || !SoTemDigitos(c))
    throw EKvBoletoRecusa(QStringLiteral("Boleto %1: o código do cedente \"%2\" do %3 não tem 9 dígitos; o código de "
                                         "barras e a remessa o completariam de lados diferentes")
                              .arg(Nome, c, Titulo.Identificacao()));
  return c;
}

// These are the parts of the composed own number without its digit, in the same order. A change to
// the order or to the fill of the sequence has to be made in MontarNossoNumeroMercantil as well.
QString TKvBancoMercantil::MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) {
  return agencia(Titulo) + Modalidade() + Titulo.Carteira() + PreencheDireita(Titulo.NossoNumero(), 6, QLatin1Char('0'));
}

// Branch 1234, modality 22, wallet 06 and sequence 123456 with digit D give 12342206123456D.
// Nothing here checks the total: a wallet of one character or a sequence of more than six changes
// the length, which the detail refuses when it is not 15.
QString TKvBancoMercantil::MontarNossoNumeroMercantil(const TKvTitulo& Titulo) {
  return PreencheDireita(agencia(Titulo), 4, QLatin1Char('0')) + Modalidade() + Titulo.Carteira() +
         PreencheDireita(Titulo.NossoNumero(), 6, QLatin1Char('0')) + CalcularDigitoVerificador(Titulo);
}

// Own number (15), beneficiary's code (9) and the discount mark (1) fill 25 positions. The mark is
// "2" as soon as the title has a discount above zero, so the discount must be set before the
// barcode is composed.
QString TKvBancoMercantil::MontarCampoLivre(const TKvTitulo& Titulo) {
  return MontarNossoNumeroMercantil(Titulo) + codigoCedente(Titulo) +
         (Titulo.ValorDesconto > 0 ? QStringLiteral("2") : QStringLiteral("0"));
}

// Drops the four positions of the branch: 12342206123456D is shown as 2206123456D.
QString TKvBancoMercantil::MontarCampoNossoNumero(const TKvTitulo& Titulo) { return MontarNossoNumeroMercantil(Titulo).mid(4); }

QString TKvBancoMercantil::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.CodigoCedente;
}

// The lookup's success decides, not the value of t. Code 1 has no entry, so it comes back as a
// registration through the same fallback as an unknown code, which matches the "01" that
// codigoRemessaMercantil writes.
TKvTipoOcorrencia TKvBancoMercantil::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  return cnab::TipoDoCodigo(kRemessaMercantil, Codigo, t) ? t : toRemessaRegistrar;
}

void TKvBancoMercantil::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const QString agencia = SoDigitos(c.Agencia());
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The branch is written as text and has four positions, so one of five digits is refused by name
  // before the fields are filled.
  if (agencia.size() > 4) r.Recusa(27, 30, QStringLiteral("a agência"), QStringLiteral("tem mais de 4 dígitos: %1").arg(agencia));
  // The fields run from 1 to 400 without a gap; when one changes width, its neighbours must move
  // with it.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .A(27, 30, agencia)
      .N(31, 45, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Brancos(46, 46)
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("BANCO MERCANTIL"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 381)
      .L(382, 389, QStringLiteral("01600   "))
      .N(390, 394, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoMercantil::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  // The layout has a code for a fine in percent only.
  if (Titulo.PercentualMulta > 0 && Titulo.MultaValorFixo)
    RecusaValor(Titulo, QStringLiteral("a multa em valor fixo"), QString::number(Titulo.PercentualMulta, 'f', 2));
  const bool multa = Titulo.PercentualMulta > 0;
  // Composed before the record is opened, so a branch that is not a number already stops the title
  // here.
  const QString nossoNumero = MontarNossoNumeroMercantil(Titulo);
  // Converted to the file's characters first, so that the limit of 25 below is measured on the
  // text that is really written.
  const QString seuNumero = TextoArquivoBanco(Titulo.SeuNumero.trimmed());
  const QString cep = SoDigitos(s.CEP);
  const QString pessoa = s.Pessoa == pFisica ? QStringLiteral("01") : s.Pessoa == pJuridica ? QStringLiteral("02")
                                                                                              : QStringLiteral("99");
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Catches a wallet or sequence of the wrong width: with a wallet of one character the number has
  // 14 positions and would no longer line up in 63 to 77.
  if (nossoNumero.size() != 15)
    r.Recusa(63, 77, QStringLiteral("o nosso número"), QStringLiteral("não tem 15 posições: \"%1\"").arg(nossoNumero));
  if (seuNumero.size() > 25)
    r.Recusa(38, 62, QStringLiteral("o seu número"), QStringLiteral("tem mais de 25 posições: \"%1\"").arg(seuNumero));
  if (cep.size() > 8) r.Recusa(327, 334, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
  // The fine is the percentage taken of 100,00 and given in cents, so 2% becomes 200, and its date
  // is the day after the due date, or 0 without one. The amount stands twice, in ten positions at
  // 98 and in thirteen at 127, so the narrower field sets the largest amount both can hold. The
  // record number is the list's size plus one: with the header alone in the list, the first detail
  // is 2.
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 4, multa ? QStringLiteral("092") : QStringLiteral("000"))
      .N(5, 17, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .Data(18, 23, Titulo.Vencimento() > 0 ? Titulo.Vencimento() + 1 : 0, QStringLiteral("ddmmyy"))
      .Brancos(24, 28)
      .N(29, 37, codigoCedente(Titulo), QStringLiteral("o código do cedente"))
      .A(38, 62, PreencheEsquerda(seuNumero, 25))
      .A(63, 77, nossoNumero)
      .Brancos(78, 82)
      .N(83, 97, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Valor(98, 107, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(108, 108, QStringLiteral("1"))
      .L(109, 110, codigoRemessaMercantil(Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(140, 142, Numero, QStringLiteral("o número do banco"))
      .L(143, 147, QStringLiteral("00000"))
      .L(148, 149, QStringLiteral("01"))
      .L(150, 150, AceiteToCodigoSimNao(Titulo))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      // Each instruction a code of two digits ("9" is "09").
      .N(157, 158, Titulo.Instrucao1, QStringLiteral("a instrução 1"))
      .N(159, 160, Titulo.Instrucao2, QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Zeros(193, 205)
      .Zeros(206, 218)
      .L(219, 220, pessoa)
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + s.Numero)
      .A(315, 326, s.Bairro)
      .A(327, 334, PreencheDireita(cep, 8, QLatin1Char('0')))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, s.GetNomeAvalista())
      .Brancos(382, 393)
      .L(394, 394, QStringLiteral("1"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // The line joins the list last, so an exception thrown earlier leaves the list and its numbering
  // as they were.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

}  // namespace kvboleto
