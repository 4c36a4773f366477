/*
 * Fills one bank's slip fields by position: the printed own number and beneficiary code, the
 * barcode, and a CNAB 240 remittance. A remittance needs its calls in order: the header clears the
 * slip count and the total in cents, each slip returns its segments P and Q and adds to both, and
 * the trailer turns them into record counts. The own number's digit has one source, shared by the
 * printed field, the barcode and segment P.
 */
#include "finance/boleto/banks/KvBancoCitiBank.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Remittance movement codes; another kind is a registration ("01").
const cnab::CodigoTipo kMovimentosCiti[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento}, {7, toRemessaConcederDesconto},
    {6, toRemessaAlterarVencimento}, {9, toRemessaProtestar},         {11, toRemessaTipo10},
};

}  // namespace

// These sizes agree with the positions filled below: an own number of 11 with its digit fills the
// 12 places of the barcode and of segment P, the wallet's 3 fill barcode positions 20 to 22, and
// the account's 12 fill 59 to 70 of the file header.
TKvBancoCitiBank::TKvBancoCitiBank(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 745;
  Digito = 5;
  Nome = QStringLiteral("CITIBANK");
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 5;
  TamanhoConta = 12;
  TamanhoCarteira = 3;
}

bool TKvBancoCitiBank::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c240; }

void TKvBancoCitiBank::ValidarAgenciaDigito() {}

void TKvBancoCitiBank::ValidarContaDigito() {}

QString TKvBancoCitiBank::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  // The calculator belongs to the object and keeps its state between calls, so Limpar comes first;
  // Documento must be set before Calcular, and the digit is read last. Anything but digits in the
  // own number stays out of the sum.
  KvCalcDigito.Limpar();
  KvCalcDigito.Documento = SoDigitos(Titulo.NossoNumero());
  KvCalcDigito.Calcular();
  return QString::number(KvCalcDigito.DigitoFinal());
}

QString TKvBancoCitiBank::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoCitiBank::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  // A blank digit takes its dash away with it: branch 00001 and account 123456 print 00001/123456
  // without digits, and 00001-9/123456-7 with digits 9 and 7.
  const QString da = c.AgenciaDigito.trimmed().isEmpty() ? QString() : u'-' + c.AgenciaDigito;
  const QString dc = c.ContaDigito.trimmed().isEmpty() ? QString() : u'-' + c.ContaDigito;
  return c.Agencia().right(5) + da + u'/' + c.Conta() + dc;
}

QString TKvBancoCitiBank::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  // The account and its digit are joined and nine digits are taken from the second on: 123456789
  // with digit 0 gives 1234567890, of which 234567890 is written. An own number longer than 11
  // would lose its check digit to left(12).
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 19, QStringLiteral("3"))
      .N(20, 22, Titulo.Carteira().trimmed(), QStringLiteral("a carteira"))
      .N(23, 31, SoDigitos(c.Conta() + c.ContaDigito).mid(1, 9), QStringLiteral("a conta"))
      .N(32, 43, SoDigitos(Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo)).left(12),
         QStringLiteral("o nosso número"));
  const QString corpo = r.Texto();
  // The check digit is worked out over the 43 digits and then goes in as the fifth: 4 digits, the
  // digit and the other 39 make 44.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- CNAB 240 remittance ----

QString TKvBancoCitiBank::GerarRegistroHeader240(int NumeroRemessa) {
  const TKvCedente& c = Cedente();
  // Cleared here so that a second remittance from the same object does not go on from the record
  // numbers and total of the first.
  qtdTitulos_ = 0;
  centavosTotal_ = 0;
  const QString inscricao = c.TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2");
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, inscricao)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .A(33, 52, c.CodigoCedente)
      .L(53, 57, QStringLiteral("00000"))
      .Brancos(58, 58)
      .N(59, 70, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Brancos(71, 72)
      .A(73, 102, c.Nome)
      .A(103, 132, QStringLiteral("CITIBANK"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .Data(152, 157, Boleto().Agora(), QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(164, 166, QStringLiteral("040"))
      .L(167, 171, QStringLiteral("01600"))
      .Brancos(172, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  cnab::InicioHeaderLote240(l, Numero, 30);
  l.L(18, 18, inscricao)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .A(34, 53, c.CodigoCedente)
      .L(54, 58, QStringLiteral("00000"))
      .Brancos(59, 59)
      .N(60, 71, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Brancos(72, 73)
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .L(184, 191, QStringLiteral("00000000"))
      .Data(192, 199, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .L(200, 207, QStringLiteral("00000000"))
      .Brancos(208, 240);
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

QString TKvBancoCitiBank::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = cnab::CodigoMovimento(kMovimentosCiti, Titulo.OcorrenciaOriginal.Tipo);
  // The slip's place in the file: the component writes the slips in list order.
  const int registro = 2 * qtdTitulos_ + 1;
  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  // Tested before the record is filled, because position 61 has codes for two kinds alone; without
  // this the choice below would write the remaining kinds as 1, the bank's code.
  if (c.ResponEmissao != tbCliEmite && c.ResponEmissao != tbBancoEmite)
    p.Recusa(61, 61, QStringLiteral("a emissão do boleto"),
             QStringLiteral("não tem código no banco para o boleto %1: use emitido pelo cliente ou pelo banco")
                 .arg(cnab::NomeEmissao(c.ResponEmissao)));
  const TDateTime vencimento = Titulo.Vencimento();
  // A protest date on or before the due date counts as no protest: code 3 and 0 days. Due on the
  // 10th with protest on the 15th gives code 1 and 05 in positions 222 and 223.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > vencimento;
  const QString especie = Titulo.EspecieDoc.trimmed();
  cnab::InicioSegmento240(p, Numero, registro, QStringLiteral("P"), movimento);
  // A discount takes the due date as its limit date; without one the date passed is 0. DM and DMI,
  // in capitals or not, become 03, and another kind becomes 99.
  p.L(18, 22, QStringLiteral("00000"))
      .Brancos(23, 23)
      .N(24, 35, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Brancos(36, 37)
      .A(38, 49, Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo))
      .Brancos(50, 57)
      .Digito(58, c.Modalidade.left(1), QStringLiteral("a modalidade"))
      .L(59, 59, QStringLiteral("1"))
      .Brancos(60, 60)
      .L(61, 61, c.ResponEmissao == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"))
      .Brancos(62, 62)
      .A(63, 72, Titulo.NumeroDocumento)
      .Brancos(73, 77)
      .Data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .Brancos(106, 106)
      .L(107, 108, especie.compare(u"DM", Qt::CaseInsensitive) == 0 || especie.compare(u"DMI", Qt::CaseInsensitive) == 0
                       ? QStringLiteral("03")
                       : QStringLiteral("99"))
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .L(118, 118, QStringLiteral("1"))
      .L(119, 126, QStringLiteral("00000000"))
      .Valor(127, 141, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .L(142, 142, QStringLiteral("1"))
      .Data(143, 150, Titulo.ValorDesconto != 0 ? vencimento : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.NumeroDocumento)
      .L(221, 221, protesto ? QStringLiteral("1") : QStringLiteral("3"))
      .N(222, 223, protesto ? DiasEntre(vencimento, Titulo.DataProtesto()) : 0, QStringLiteral("os dias de protesto"))
      .L(224, 224, Titulo.DataBaixa > 0 && Titulo.DataBaixa > vencimento ? QStringLiteral("1") : QStringLiteral("2"))
      .Brancos(225, 227)
      .L(228, 229, QStringLiteral("09"))
      .L(230, 239, QStringLiteral("0000000000"))
      .Brancos(240, 240);

  // The guarantor's document goes as a number: its digits, zero-filled on the left.
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  const QString documentoAvalista = SoDigitos(av.CNPJCPF);
  // Also true for an empty document, where both counts are 0; position 154 then gets 0 instead of
  // a person type.
  const bool semAvalista = documentoAvalista.count(u'0') == documentoAvalista.size();
  const QString numero = s.Numero.trimmed().isEmpty() ? QString() : QStringLiteral(", ") + s.Numero;
  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  cnab::InicioSegmento240(q, Numero, registro + 1, QStringLiteral("Q"), movimento);
  q.L(18, 18, cnab::Pessoa240(s.Pessoa))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, QString(s.Logradouro + numero).trimmed())
      .A(114, 128, s.Bairro)
      .N(129, 136, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154, semAvalista ? QStringLiteral("0") : cnab::Pessoa240(av.Pessoa))
      .N(155, 169, documentoAvalista, QStringLiteral("o CNPJ/CPF do sacador avalista"))
      .A(170, 209, av.NomeAvalista)
      .L(210, 218, QStringLiteral("000000000"))
      .Brancos(219, 240);
  // Counted after both records are filled: registro was taken from the count before this slip, so
  // the first slip holds records 1 and 2, the second 3 and 4.
  ++qtdTitulos_;
  centavosTotal_ += Centavos(Titulo.ValorDocumento());
  return p.Texto() + QStringLiteral("\r\n") + q.Texto();
}

QString TKvBancoCitiBank::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // Two records a slip plus the header and trailer of the lot, and two more for those of the file:
  // 3 slips give 8 here and 10 in the file trailer.
  cnab::InicioTrailerLote240(l, Numero, 2 * qtdTitulos_ + 2);
  l.N(24, 29, qtdTitulos_, QStringLiteral("a quantidade de títulos"))
      .Centavos(30, 46, centavosTotal_, QStringLiteral("o valor total do lote"))
      .Zeros(47, 115)
      .Brancos(116, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  cnab::InicioTrailerArquivo240(a, Numero, 2 * qtdTitulos_ + 4);
  a.L(30, 35, QStringLiteral("000000")).Brancos(36, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

}  // namespace kvboleto
