/*
 * Turns the parent's slips into those of bank 133: the constructor replaces the identity, and the
 * check digit and the CNAB 400 records stay the parent's. For CNAB 240, GerarRegistroHeader240 has
 * to run first, because it zeroes the lot counter from which GerarRegistroTransacao240 numbers its
 * two segments. Each slip then moves that counter on by two. The title and the beneficiary are
 * only read while a slip is written.
 */
#include "finance/boleto/banks/KvBancoCresol.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvSysUtils.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

// A kind that is not listed here goes out as "01", a registration, so a new instruction needs its
// row before it can be sent. The list is shorter than the parent's CNAB 400 one, and the two are
// kept apart.
const cnab::CodigoTipo kMovimentoCresol240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoBaixarTitulo},
    {11, toRemessaSustarProtestoManterCarteira},
};

// Two kinds of slip may share a code, as DM and DMI do with "02". A kind outside the list gives a
// null pointer, which the segment P turns into "99".
const cnab::EspecieCodigo kEspeciesCresol240[] = {{"CH", "01"}, {"DM", "02"}, {"DMI", "02"}, {"DS", "04"},
                                                  {"DSI", "04"}, {"DR", "06"}, {"LC", "07"},  {"NP", "12"},
                                                  {"RC", "17"}, {"ND", "19"}, {"BDP", "32"}};

}  // namespace

// The parent's constructor runs first and fills in bank 237, so these lines must overwrite its
// number, digit, name and correspondent. The widths it sets (11 for the own number, 5, 7 and 2 for
// branch, account and wallet) are kept. The parent's CNAB 400 header and return check read Numero
// and Nome, and so follow the values set here.
TKvBancoCresol::TKvBancoCresol(TKvBanco* AOwner) : TKvBancoCresolSCRS(AOwner) {
  Nome = QStringLiteral("Cresol");
  Numero = 133;
  Digito = 3;
  NumeroCorrespondente = 0;
  LayoutVersaoArquivo = 84;
  LayoutVersaoLote = 42;
  CodigosMoraAceitos = QStringLiteral("012");
}

// The wallet is left out of the print but still counts in the digit: wallet "09" with number
// "00000000001" prints "00000000001-" and the digit of "0900000000001".
QString TKvBancoCresol::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

// The counter lives in the object, so without this reset a second remittance from the same object
// would go on from the last number of the first.
QString TKvBancoCresol::GerarRegistroHeader240(int NumeroRemessa) {
  SequencialRegistroLote = 0;
  return TKvBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

QString TKvBancoCresol::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = cnab::CodigoMovimento(kMovimentoCresol240, Titulo.OcorrenciaOriginal.Tipo);
  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);

  QString emissao;
  switch (c.ResponEmissao) {
    case tbCliEmite: emissao = QStringLiteral("2"); break;
    case tbBancoEmite: emissao = QStringLiteral("1"); break;
    case tbBancoReemite: emissao = QStringLiteral("3"); break;
    case tbBancoNaoReemite: emissao = QStringLiteral("4"); break;
    case tbBancoPreEmite:
      p.Recusa(61, 61, QStringLiteral("a identificação da emissão"),
               QStringLiteral("não tem código para o boleto %1").arg(cnab::NomeEmissao(c.ResponEmissao)));
  }
  // The own number with its digit; an own number of zeros goes as zeros.
  QString nosso = QString(12, QLatin1Char('0'));
  // The digit is joined before the padding, so a number of 11 characters and its digit fill the 12
  // places exactly. An empty number, or one of zeros, keeps the twelve zeros and has no digit
  // worked out.
  qint64 n = 0;
  if (LeInteiro(SoDigitos(Titulo.NossoNumero()), n) && n != 0)
    nosso = PreencheEsquerda(Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo), 12);
  const char* especie = cnab::CodigoDaEspecie(kEspeciesCresol240, Titulo.EspecieDoc);
  // Interest: the title's code, "0" when it has none; with an amount, a title without a
  // code takes "1" for a monthly rate; without an amount, "0" and no date.
  QString codigoMora = Titulo.CodigoMoraJuros().isEmpty() ? QStringLiteral("0") : Titulo.CodigoMoraJuros();
  QString dataMora = QStringLiteral("00000000");
  if (Titulo.ValorMoraJuros > 0) {
    if (Titulo.CodigoMoraJuros().isEmpty() && Titulo.CodigoJuros == cjTaxaMensal) codigoMora = QStringLiteral("1");
    dataMora = FormataData(Titulo.DataMoraJuros, QStringLiteral("ddmmyyyy"));
  } else {
    codigoMora = QStringLiteral("0");
  }
  // A discount date counts only beside an amount above zero; otherwise the date field is given 0.
  const bool desconto = Titulo.ValorDesconto > 0 && Titulo.DataDesconto > 0;

  // Numbers are the counter plus 1 and plus 2: the first slip takes 1 and 2, the second 3 and 4.
  cnab::InicioSegmento240(p, Numero, int(SequencialRegistroLote + 1), QStringLiteral("P"), movimento);
  // Protest is a pair of fields that must agree: 5 days give "1" and 05, while zero or fewer days
  // give "3" and 00.
  p.N(18, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .L(23, 23, QStringLiteral("0"))
      .N(24, 35, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(36, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .L(38, 45, QStringLiteral("00000000"))
      .A(46, 57, nosso)
      .A(58, 58, Titulo.Carteira().left(1))
      .L(59, 60, QStringLiteral("00"))
      .L(61, 61, emissao)
      .L(62, 62, c.ResponEmissao != tbCliEmite ? QStringLiteral("1") : QStringLiteral("2"))
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .Brancos(106, 106)
      .A(107, 108, especie ? QString::fromLatin1(especie) : QStringLiteral("99"))
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .A(118, 118, codigoMora.left(1))
      .L(119, 126, dataMora)
      .Valor(127, 141, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .A(142, 142, TipoDescontoToString(Titulo.TipoDesconto))
      .Data(143, 150, desconto ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, Titulo.ValorDesconto > 0 ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .L(221, 221, Titulo.DiasDeProtesto > 0 ? QStringLiteral("1") : QStringLiteral("3"))
      .N(222, 223, Titulo.DiasDeProtesto > 0 ? Titulo.DiasDeProtesto : 0, QStringLiteral("os dias de protesto"))
      .L(224, 224, QStringLiteral("0"))
      .Brancos(225, 227)
      .L(228, 229, QStringLiteral("09"))
      .L(230, 240, QStringLiteral("0000000000 "));

  // The payer's kind follows the document: up to 11 digits a person, else a company.
  const QString documento = SoDigitos(s.CNPJCPF);
  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  cnab::InicioSegmento240(q, Numero, int(SequencialRegistroLote + 2), QStringLiteral("Q"), movimento);
  // The test counts digits only, so punctuation in the document does not matter; one without
  // digits is written as a person.
  q.L(18, 18, documento.size() <= 11 ? QStringLiteral("1") : QStringLiteral("2"))
      .N(19, 33, documento, QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, QStringList{s.Logradouro, s.Numero, s.Complemento}.join(u' '))
      .A(114, 128, s.Bairro)
      .N(129, 136, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154, QStringLiteral("0"))
      .Zeros(155, 169)
      .Brancos(170, 209)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);
  // Both texts are finished before the counter moves, so an exception while they are built leaves
  // the numbering as it was. The two records travel as one string with a line break between them
  // and none at the end.
  const QString texto = p.Texto() + QStringLiteral("\r\n") + q.Texto();
  SequencialRegistroLote += 2;
  QtdRegsLote = int(SequencialRegistroLote);
  return texto;
}

}  // namespace kvboleto
