/*
 * Writes this bank's CNAB 400 and CNAB 240 remittances, reads its returns in both layouts, and
 * builds the slip's free field and printed numbers. In a remittance the header resets the running
 * totals, the titles add to them and the trailer writes them out, so the calls must come in that
 * order on one object. Small code methods turn a title's wallet, document kind, protest and
 * write-off data into record codes that the transaction writers place by position. The return
 * readers check the bank number and the beneficiary first, then rebuild the list of titles from
 * the detail lines.
 */
#include "finance/boleto/banks/KvBancoSantander.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

const QString kEspecieIncorreta = QStringLiteral("Espécie de documento informada incorretamente!");
const QString kBaixaIncorreta = QStringLiteral("Código de Baixa/Devolução informado incorretamente!");

// The payer's postal code by its digits, zero-filled to 8; more digits are refused.
QString cepSantander(TRegistroCnab& Registro, int De, int Ate, const QString& Cep) {
  // Punctuation is dropped before counting, so "01310-100" becomes "01310100" and passes with
  // exactly 8 digits.
  const QString d = SoDigitos(Cep);
  if (d.size() > 8)
    Registro.Recusa(De, Ate, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(d));
  return d;
}

// A date of the CNAB 400 detail, zeros before the year 2000.
TDateTime desde2000Santander(TDateTime Data) { return Data < EncodeDate(2000, 1, 1) ? 0 : Data; }

}  // namespace

TKvBancoSantander::TKvBancoSantander(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 7;
  Nome = QStringLiteral("BANCO SANTANDER");
  Numero = 33;
  // The bank's former number: its CNAB 400 returns may still carry it.
  NumeroCorrespondente = 353;
  // The check digit is not counted: MontarCampoLivre adds it as a thirteenth position, and
  // LerRetorno240 widens this limit to 13 while it runs, then puts 12 back.
  TamanhoMaximoNossoNum = 12;
  TamanhoCarteira = 3;
  // Both return readers fill the nine account digits they read up to this width before validating
  // and storing them, so changing it alters the account they produce.
  TamanhoConta = 11;
  // Goes to positions 164 to 166 of the file header, while LayoutVersaoLote goes to 14 to 16 of
  // the lot header, so the two versions can change separately.
  LayoutVersaoArquivo = 40;
  LayoutVersaoLote = 30;
  DensidadeGravacao = QStringLiteral("0");
  MultiplicadorInicial = 0;
  MultiplicadorFinal = 9;
  MultiplicadorAtual = 0;
}

// Accepts whatever layout is asked for, since both the 240 and the 400 writers are implemented
// below.
bool TKvBancoSantander::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// The own number goes into the calculation alone, with no branch or wallet in front of it.
QString TKvBancoSantander::MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) { return Titulo.NossoNumero(); }

// The 25 positions split as 1 fixed digit, 7 of beneficiary code, 13 of own number, 1 zero and 3
// of modality. The 13 are the 12-digit own number followed by its check digit, joined before the
// field is written so that the digit lands at position 21.
QString TKvBancoSantander::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre do código de barras"), &Titulo);
  r.L(1, 1, QStringLiteral("9"))
      .N(2, 8, c.CodigoCedente.trimmed(), QStringLiteral("o código do beneficiário"))
      .N(9, 21, Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo), QStringLiteral("o nosso número"))
      .L(22, 22, QStringLiteral("0"))
      .N(23, 25, c.Modalidade.trimmed(), QStringLiteral("a modalidade"));
  return r.Texto();
}

QString TKvBancoSantander::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  // The wallet stays as the title has it: the codes of the records read both forms.
  return PreencheEsquerda(Titulo.NossoNumero(), 12) + u' ' + CalcularDigitoVerificador(Titulo);
}

// Joins branch, branch digit and beneficiary code as they are stored: branch 1234, digit 0 and
// code 1234567 give "1234-0/1234567".
QString TKvBancoSantander::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.CodigoCedente;
}

// The two layouts number the kinds differently: "02" is DM in CNAB 240 but NP in CNAB 400, so the
// layout must be set before this is called. CNAB 240 accepts a listed abbreviation or a listed
// code and throws for anything else. CNAB 400 translates the abbreviations it knows and returns
// other text unchanged, leaving the length check to GerarRegistroTransacao400.
QString TKvBancoSantander::EspecieDocToCodigo(const TKvTitulo& Titulo) {
  const QString e = Titulo.EspecieDoc.trimmed();
  struct Par {
    const char* especie;
    const char* codigo;
  };
  if (Boleto().LayoutRemessa == c240) {
    static const Par especies240[] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                      {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
    for (const Par& p : especies240) {
      if (e == QLatin1String(p.especie)) return QString::fromLatin1(p.codigo);
      // A title that already holds the code, such as "04", keeps it. The abbreviation is tested
      // first, but no abbreviation equals a code, so the order does not change the result.
      if (e == QLatin1String(p.codigo)) return e;
    }
    throw EKvBoletoRecusa(kEspecieIncorreta);
  }
  static const Par especies400[] = {{"DM", "01"}, {"DS", "06"},  {"NP", "02"}, {"NS", "03"},
                                    {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
  for (const Par& p : especies400)
    if (e == QLatin1String(p.especie)) return QString::fromLatin1(p.codigo);
  return e;
}

// Gives the wallet digit at position 58 of segment P. Three kinds share "5", and a kind without a
// case of its own falls back to "1".
QString TKvBancoSantander::CaracTituloToCodigo(const TKvTitulo& Titulo) {
  switch (Titulo.CaracTitulo) {
    case tcVinculada:
    case tcDireta:
    case tcSimplesRapComReg:
      return QStringLiteral("5");
    case tcCaucionada:
      return QStringLiteral("3");
    case tcDescontada:
      return QStringLiteral("4");
    case tcCaucionadaRapComReg:
      return QStringLiteral("6");
    default:
      return QStringLiteral("1");
  }
}

// Used by DefineInstrucoes400 when the title's first instruction is not itself an accepted protest
// code. A kind of day that is neither running nor working gives "0".
QString TKvBancoSantander::TipoDiasProtestoToCodigo(const TKvTitulo& Titulo) {
  switch (Titulo.TipoDiasProtesto) {
    case diCorridos:
      return QStringLiteral("1");
    case diUteis:
      return QStringLiteral("2");
    default:
      return QStringLiteral("0");
  }
}

QString TKvBancoSantander::DefineFormaCadastramento(const TKvTitulo&) {
  return Cedente().TipoCarteira == tctRegistrada ? QStringLiteral("1") : QStringLiteral("2");
}

QString TKvBancoSantander::DefineCodigoTipoDocumento(const TKvTitulo&) {
  return Cedente().TipoDocumento == tdoEscritural ? QStringLiteral("2") : QStringLiteral("1");
}

// Reduces the wallet to the single digit of position 108. Wallet "101" gives "1" when the bank
// issues the slip and "5" otherwise, and that "5" also makes the detail carry the branch at 143 to
// 147. A wallet outside the listed ones gives its first character, so the one-digit form that
// LerRetorno400 stores is kept.
QString TKvBancoSantander::DefineCodigoCarteira400(const TKvTitulo& Titulo) {
  const QString w = Titulo.Carteira().trimmed();
  QString codigo;
  if (Cedente().ResponEmissao == tbBancoEmite && (w == u"101" || w == u"005")) codigo = QStringLiteral("1");
  else if (w == u"101" || w == u"005") codigo = QStringLiteral("5");
  else if (w == u"201" || w == u"006") codigo = QStringLiteral("6");
  else if (w == u"102" || w == u"004") codigo = QStringLiteral("4");
  else codigo = w.left(1);
  // An empty wallet or one starting with a letter does not read as a number and becomes "0", so
  // the caller receives digits in every case.
  qint64 n = 0;
  return QString::number(LeInteiro(codigo, n) ? n : 0);
}

// Takes the first two message lines, 40 positions each. With a single line, value(1) yields an
// empty string instead of failing, and the second half is blank.
QString TKvBancoSantander::MontarMensagemSegmentoR(const TKvTitulo& Titulo) {
  if (Titulo.Mensagem.isEmpty()) return Espacos(80);
  return PreencheDireita(Titulo.Mensagem.value(0), 40) + PreencheDireita(Titulo.Mensagem.value(1), 40);
}

// Carries on where MontarMensagemSegmentoR stops: lines three to seven, at indexes 2 to 6, five
// times 40 positions making 200. With three lines in the title one block is filled and the final
// padding supplies the other 160 positions.
QString TKvBancoSantander::MontarMensagemSegmentoS(const TKvTitulo& Titulo) {
  if (Titulo.Mensagem.size() <= 2) return Espacos(200);
  QString s;
  for (int i = 2; i < 7 && i < Titulo.Mensagem.size(); ++i) s += PreencheDireita(Titulo.Mensagem.at(i), 40);
  return PreencheDireita(s, 200);
}

// Works out the protest days and the two instructions of the CNAB 400 detail together, because a
// protest changes both. The days are counted from the due date to the protest date: due on the
// 10th and protested on the 15th gives "5". A protest date that is missing, equal to the due date
// or before it leaves "00" and the title's own instructions.
TKvBancoSantander::Instrucoes400 TKvBancoSantander::DefineInstrucoesDetalhe400(const TKvTitulo& Titulo) {
  Instrucoes400 r{QStringLiteral("00"), Titulo.Instrucao1.trimmed(), Titulo.Instrucao2.trimmed()};
  if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento()) {
    r.Dias = QString::number(DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()));
    // A "06" already present in either place is not repeated. Otherwise it takes the first place
    // if that is empty, and the second if not, replacing what the second held.
    if (r.Instrucao1 != u"06" && r.Instrucao2 != u"06")
      (r.Instrucao1.isEmpty() ? r.Instrucao1 : r.Instrucao2) = QStringLiteral("06");
  }
  return r;
}

// Returns different things by layout. For CNAB 400 it is just the protest days, at least two
// characters wide. For CNAB 240 it is protest code, days and write-off code in one string, so code
// 1 with 5 days and write-off 2 gives "1052", which segment P takes apart again.
QString TKvBancoSantander::DefineInstrucoes400(const TKvTitulo& Titulo) {
  if (Boleto().LayoutRemessa == c400) {
    const QString dias = DefineInstrucoesDetalhe400(Titulo).Dias;
    return dias.size() >= 2 ? dias : PreencheEsquerda(dias, 2);
  }
  QString i1 = Titulo.Instrucao1.trimmed();
  QString dias = QStringLiteral("00");
  // Here the days come from DiasDeProtesto, not from the difference between dates as in CNAB 400,
  // and both a protest date and a positive count are required. Without them the code becomes "0"
  // and the days stay "00", whatever the first instruction says.
  if (Titulo.DataProtesto() > 0 && Titulo.DiasDeProtesto > 0) {
    if (i1 != u"0" && i1 != u"1" && i1 != u"2" && i1 != u"3" && i1 != u"9") i1 = TipoDiasProtestoToCodigo(Titulo);
    dias = QString::number(Titulo.DiasDeProtesto);
    if (dias.size() < 2) dias = PreencheEsquerda(dias, 2);
  } else {
    i1 = QStringLiteral("0");
  }
  QString i2 = Titulo.Instrucao2.trimmed();
  // An empty second instruction means write-off code "2". Text other than 1, 2 or 3 stops the
  // remittance, because the code fills a single position at the end of segment P's group.
  if (i2.isEmpty()) i2 = QStringLiteral("2");
  else if (i2 != u"1" && i2 != u"2" && i2 != u"3") throw EKvBoletoRecusa(kBaixaIncorreta);
  return i1 + dias + i2;
}

// ---- CNAB 400 ----

void TKvBancoSantander::GerarRegistroHeader400(int, QStringList& Remessa) {
  // Starts the sum that each title increases and the trailer writes; without this reset a second
  // remittance from the same object would include the first one's total.
  ValorTotalRemessa = Currency();
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The record number is the size of the list plus one, here and in the records that follow, so
  // the list must hold this remittance's records and nothing else. On an empty list the header is
  // number 1.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 46, c.CodigoTransmissao, QStringLiteral("o código de transmissão"))
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("SANTANDER"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Zeros(101, 116)
      .Brancos(117, 391)
      .L(392, 394, QStringLiteral("000"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Appends one type 1 record for the title, then one type 2 record for each of its message lines.
// The derived codes are worked out first, because the wallet code decides whether the branch is
// filled and the instructions and protest days must come from the same calculation.
void TKvBancoSantander::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString transmissao = c.CodigoTransmissao.trimmed();
  const QString carteira = DefineCodigoCarteira400(Titulo);
  const Instrucoes400 instrucoes = DefineInstrucoesDetalhe400(Titulo);
  const QString especie = EspecieDocToCodigo(Titulo);
  // The last character of the account stands alone at position 384, next to its check digit at
  // 385. LerRetorno400 reads the account's last digit from the same place.
  const QString conta = c.Conta().right(1);
  const bool multa = Titulo.PercentualMulta > 0;

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The size is tested on the trimmed code before it is filled with zeros on its right to 20
  // positions, so a shorter code passes and a longer one is refused with its full text.
  if (transmissao.size() > 20)
    r.Recusa(18, 37, QStringLiteral("o código de transmissão"),
             QStringLiteral("tem mais de 20 caracteres: %1").arg(transmissao));
  // EspecieDocToCodigo returns unknown kinds unchanged for this layout, so a three-letter one is
  // stopped here, before it reaches the two positions 148 and 149.
  if (especie.size() > 2) RecusaValor(Titulo, QStringLiteral("a espécie do documento"), especie);
  // The fine is a percentage with two decimals, obtained by applying it to 100 and taking cents:
  // 2% of 100.00 is 200, written as 0200. Position 78 says "4" when there is a fine and "0" when
  // not, and the amount follows the same test. The branch with its digit is filled when the wallet
  // code is "5" and left empty otherwise.
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pJuridica ? QStringLiteral("02") : QStringLiteral("01"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .A(18, 37, PreencheDireita(transmissao, 20, QLatin1Char('0')))
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 69, SemZerosEsquerda(Titulo.NossoNumero()), QStringLiteral("o nosso número"))
      .N(70, 70, CalcularDigitoVerificador(Titulo), QStringLiteral("o dígito do nosso número"))
      .Data(71, 76, desde2000Santander(Titulo.DataAbatimento), QStringLiteral("ddmmyy"))
      .Brancos(77, 77)
      .L(78, 78, multa ? QStringLiteral("4") : QStringLiteral("0"))
      .N(79, 82, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .L(83, 84, QStringLiteral("00"))
      .Zeros(85, 97)
      .Brancos(98, 101)
      .Data(102, 107, Titulo.DataMulta, QStringLiteral("ddmmyy"))
      .N(108, 108, carteira, QStringLiteral("a carteira"))
      .N(109, 110, TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo), QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("033"))
      .N(143, 147, carteira == u"5" ? SoDigitos(c.Agencia()) + SoDigitos(c.AgenciaDigito) : QString(),
         QStringLiteral("a agência cobradora"))
      .ADireita(148, 149, especie)
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, instrucoes.Instrucao1, QStringLiteral("a instrução 1"))
      .N(159, 160, instrucoes.Instrucao2, QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, desde2000Santander(Titulo.DataDesconto), QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .N(219, 220, TipoSacadoToCodigo(Titulo), QStringLiteral("o tipo do pagador"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero)
      .A(315, 326, s.Bairro);
  // The record has to exist already, since the postal code check reports its refusal through it,
  // with positions 327 to 334.
  r.A(327, 334, cepSantander(r, 327, 334, s.CEP))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, s.SacadoAvalista.NomeAvalista)
      .L(382, 383, QStringLiteral(" I"))
      .A(384, 384, conta)
      .Digito(385, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .Brancos(386, 391)
      .N(392, 393, instrucoes.Dias, QStringLiteral("os dias de protesto"))
      .Brancos(394, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
  // Added once per title and not in the message loop, so the trailer's total does not grow with
  // the number of message lines.
  ValorTotalRemessa = ValorTotalRemessa + Titulo.ValorDocumento();

  // Message records take their own numbers from the growing list: after a header, a title with two
  // lines occupies records 2, 3 and 4. They must follow their title's detail directly, before
  // another title is appended.
  for (const QString& linha : Titulo.Mensagem) {
    TRegistroCnab m = Registro(400, QStringLiteral("mensagem"), &Titulo);
    m.L(1, 1, QStringLiteral("2"))
        .Brancos(2, 17)
        .N(18, 37, c.CodigoTransmissao, QStringLiteral("o código de transmissão"))
        .Brancos(38, 47)
        .L(48, 49, QStringLiteral("01"))
        .A(50, 99, linha)
        .Brancos(100, 382)
        .L(383, 383, QStringLiteral("I"))
        .A(384, 384, conta)
        .Digito(385, c.ContaDigito, QStringLiteral("o dígito da conta"))
        .Brancos(386, 394)
        .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
    Remessa.append(MaiusculasAZ(m.Texto()));
  }
}

// The count of records includes the trailer itself, so it equals the trailer's own number: a
// header, one detail and two messages make both fields 5. The total is the one summed since the
// header, so this must be called after the last title.
void TKvBancoSantander::GerarRegistroTrailler400(QStringList& Remessa) {
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  r.L(1, 1, QStringLiteral("9"))
      .N(2, 7, Remessa.size() + 1, QStringLiteral("a quantidade de registros"))
      .Valor(8, 20, ValorTotalRemessa, QStringLiteral("o valor total"))
      .Zeros(21, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 240 ----

QString TKvBancoSantander::GerarRegistroHeader240(int NumeroRemessa) {
  // Segment numbers continue from this counter across titles, so it must be back at zero before
  // the first title of a new lot.
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalTitulos = Currency();
  const TKvCedente& c = Cedente();
  // Read once, so that the file header and the lot header carry the same date even if midnight
  // passes between them.
  const TDateTime agora = Boleto().Agora();
  const QString tipo = c.TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2");
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 16)
      .L(17, 17, tipo)
      .N(18, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .ADireita(33, 47, c.CodigoTransmissao)
      .Brancos(48, 72)
      .A(73, 102, c.Nome)
      .A(103, 132, Nome)
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Brancos(152, 157)
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do layout do arquivo"))
      .Brancos(167, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .N(14, 16, LayoutVersaoLote, QStringLiteral("a versão do layout do lote"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .Brancos(34, 53)
      .ADireita(54, 68, c.CodigoTransmissao)
      .Brancos(69, 73)
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .Brancos(200, 240);
  // Both headers travel in one string, separated by a line break and with none at the end. Code
  // that counts records must not take this result for a single line.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

// Returns the title's segments joined by line breaks. Segment P is written for each movement; Q
// and S are added when the movement is "01", and R comes between them when that title has a fine.
// The lot counter is updated at the end, so an exception on the way leaves it as it was.
QString TKvBancoSantander::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo);
  const bool registra = movimento == u"01";
  const bool multa = Titulo.PercentualMulta > 0;
  // Each segment takes the next number of the lot, whatever the segments of the
  // titles before it.
  int registro = QtdRegsLote;
  // Must be called once per segment, in writing order, because it advances the number. A first
  // title with a fine takes 1 to 4 for P, Q, R and S; a second without one takes 5 to 7.
  auto inicio = [&](TRegistroCnab& r, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, ++registro, Segmento, movimento);
  };
  const QString agencia = SoDigitos(c.Agencia()) + SoDigitos(c.AgenciaDigito);
  // Leading zeros go because a stored account may be 11 digits wide, as the return readers make
  // it, and the field has 9: "00012345678" is written from "12345678".
  const QString conta = SemZerosEsquerda(SoDigitos(c.Conta()));
  const QString digitoConta = SoDigitos(c.ContaDigito).left(1);
  const QString instrucoes = DefineInstrucoes400(Titulo);
  QString codigoJuros = DefineCodigoMoraJuros(Titulo);
  qint64 juros = 0;
  // The formatted interest is read back as a number just to learn whether there is any. The amount
  // in the segment is formatted again at its full width.
  LeInteiro(FormatarMoraJurosRemessa(1, Titulo), juros);
  const QString dataJuros =
      juros > 0 ? DefineDataMoraJuros(Titulo, QStringLiteral("ddmmyyyy")) : QStringLiteral("00000000");
  // Without interest the code becomes "3" and the date stays zeros. This has to happen before
  // segment P is filled, because the code also chooses how the amount is written.
  if (juros <= 0) codigoJuros = QStringLiteral("3");

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, QStringLiteral("P"));
  p.N(18, 22, agencia, QStringLiteral("a agência"))
      .N(23, 31, conta, QStringLiteral("a conta"))
      .N(32, 32, digitoConta, QStringLiteral("o dígito da conta"))
      .N(33, 41, conta, QStringLiteral("a conta cobrança"))
      .N(42, 42, digitoConta, QStringLiteral("o dígito da conta cobrança"))
      .Brancos(43, 44)
      .N(45, 57, Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo), QStringLiteral("o nosso número"))
      .N(58, 58, CaracTituloToCodigo(Titulo), QStringLiteral("a carteira"))
      .L(59, 59, DefineFormaCadastramento(Titulo))
      .L(60, 60, DefineCodigoTipoDocumento(Titulo))
      .Brancos(61, 62)
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 104, QStringLiteral("0000"))
      .L(105, 105, QStringLiteral("0"))
      .Brancos(106, 106)
      .A(107, 108, EspecieDocToCodigo(Titulo))
      .A(109, 109, AceiteToCodigo(Titulo))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .N(118, 118, codigoJuros, QStringLiteral("o código de juros"))
      .L(119, 126, dataJuros);
  // For code "2" the base's formatting supplies the 15 digits; for the other codes the title's
  // amount is written directly as money.
  if (codigoJuros == u"2") p.N(127, 141, FormatarMoraJurosRemessa(15, Titulo), QStringLiteral("os juros"));
  else p.Valor(127, 141, Titulo.ValorMoraJuros, QStringLiteral("os juros"));
  // The instruction string is split by its ends: one character on each side and the days in
  // between, so "1052" gives "1", "05" and "2". Taking the middle by length passes a three-digit
  // count on whole instead of cutting it. The days until write-off are counted from the due date
  // and are 0 when the title has no write-off date.
  p.N(142, 142, DefineCodigoDesconto(Titulo), QStringLiteral("o código de desconto"))
      .L(143, 150, DefineDataDesconto(Titulo, QStringLiteral("ddmmyyyy")))
      .Valor(151, 165, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .A(221, 221, instrucoes.left(1))
      .N(222, 223, instrucoes.mid(1, instrucoes.size() - 2), QStringLiteral("os dias de protesto"))
      .A(224, 224, instrucoes.right(1))
      .L(225, 225, QStringLiteral("0"))
      .N(226, 227, Titulo.DataBaixa > 0 ? DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa) : 0,
         QStringLiteral("os dias para baixa"))
      .L(228, 229, QStringLiteral("00"))
      .Brancos(230, 240);
  QString texto = p.Texto();

  // The payer, fine and message segments go with registration alone; for another movement, segment
  // P is the whole result.
  if (registra) {
    const QString cep = SoDigitos(s.CEP);
    TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
    inicio(q, QStringLiteral("Q"));
    // Tested before the split below, since the second part takes everything from the sixth digit
    // on and has room for three.
    if (cep.size() > 8)
      q.Recusa(129, 136, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
    // Brought to eight positions so that the split gives 5 and 3: "01310100" becomes "01310" and
    // "100".
    const QString cep8 = PreencheEsquerda(cep, 8);
    // The payer's type has one position here and two in the CNAB 400 detail, so the last character
    // of the shared code is used.
    q.L(18, 18, TipoSacadoToCodigo(Titulo).right(1))
        .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
        .A(34, 73, s.NomeSacado.trimmed())
        .A(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
        .A(114, 128, s.Bairro.trimmed())
        .L(129, 133, cep8.left(5))
        .L(134, 136, cep8.mid(5))
        .A(137, 151, s.Cidade.trimmed())
        .A(152, 153, s.UF)
        .N(154, 154, TipoSacadoAvalistaToCodigo(Titulo), QStringLiteral("o tipo do avalista"))
        .N(155, 169, SoDigitos(s.SacadoAvalista.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
        .A(170, 209, s.SacadoAvalista.NomeAvalista)
        .L(210, 221, QStringLiteral("000000000000"))
        .Brancos(222, 240);
    texto += QStringLiteral("\r\n") + q.Texto();
    // Segment R takes its number inside this test, so a title without a fine leaves no gap in the
    // lot's sequence.
    if (multa) {
      TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
      inicio(r, QStringLiteral("R"));
      r.L(18, 18, QStringLiteral("0"))
          .Zeros(19, 26)
          .Zeros(27, 41)
          .L(42, 42, QStringLiteral("0"))
          .Zeros(43, 50)
          .Zeros(51, 65)
          .L(66, 66, Titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
          // A fine without its date starts the day after the due date.
          .L(67, 74, DefineDataMulta(Titulo, QStringLiteral("ddmmyyyy")))
          .N(75, 89, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("a multa"))
          .Brancos(90, 99)
          .A(100, 179, MontarMensagemSegmentoR(Titulo))
          .Brancos(180, 240);
      texto += QStringLiteral("\r\n") + r.Texto();
    }
    TRegistroCnab sg = Registro(240, QStringLiteral("segmento S"), &Titulo);
    inicio(sg, QStringLiteral("S"));
    sg.L(18, 18, QStringLiteral("2")).A(19, 218, MontarMensagemSegmentoS(Titulo)).Brancos(219, 240);
    texto += QStringLiteral("\r\n") + sg.Texto();
  }
  // Stored once all the segments are built, so the next title continues after them and the trailer
  // counts them.
  QtdRegsLote = registro;
  return texto;
}

// Writes the lot trailer and the file trailer as one string, joined by a line break. It relies on
// the segment count left by the last title and clears the lot's state when it finishes.
QString TKvBancoSantander::GerarRegistroTrailler240(const QStringList&) {
  // The reset runs on leaving the method, after the returned text is built, so the counts below
  // are still the lot's own. It runs on an exception too, and the next remittance does not inherit
  // them.
  RestauraAoSair zera([this] {
    QtdRegsLote = 0;
    QtdTitulosLote = 0;
    ValorTotalTitulos = Currency();
  });
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // Two is added for the lot's own header and trailer: 4 segments give 6.
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("5"))
      .Brancos(9, 17)
      .N(18, 23, QtdRegsLote + 2, QStringLiteral("a quantidade de registros do lote"))
      .Brancos(24, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  // Four is added for the headers and trailers of both lot and file: 4 segments give 8, in one
  // lot.
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("9999"))
      .L(8, 8, QStringLiteral("9"))
      .Brancos(9, 17)
      .L(18, 23, QStringLiteral("000001"))
      .N(24, 29, QtdRegsLote + 4, QStringLiteral("a quantidade de registros do arquivo"))
      .Brancos(30, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- Returns ----

void TKvBancoSantander::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  // The caller must supply at least one line, since at(0) has no fallback. Positions start at 1,
  // as in the layout, and the last argument is the line's number in the file.
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  // A blank field reads as -1, which matches neither accepted number, so it cannot pass as this
  // bank's file.
  const qint64 banco = header.Inteiro(77, 3, -1);
  if (banco != 33 && banco != 353)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);

  // The beneficiary's branch, account and document come from the first line after the header. With
  // a header alone, value(1) gives an empty line instead of an invalid access.
  const TLinhaRetorno primeira(Linhas.value(1), arquivo, 2);
  const QString nomeEmpresa = header.Aparado(47, 30);
  const QString agencia = primeira.Aparado(18, 4);
  // The account is spread over the record: eight positions from 22 and its last digit at 384.
  // "01300123" and "4" make "013001234", which is then filled on the left to the stored width.
  const QString conta = PreencheEsquerda(SoDigitos(primeira.Aparado(22, 8) + primeira.Texto(384, 1)), TamanhoConta);
  const QString digitoConta = primeira.Texto(385, 1);
  const bool fisica = primeira.Inteiro(2, 2, 0) == 1;
  // Both documents end at position 17: a CNPJ fills the 14 positions from 4, and a CPF takes the
  // last 11, from 7.
  const QString documento = fisica ? primeira.Texto(7, 11) : primeira.Texto(4, 14);
  b.DataCreditoLanc = header.Data(95, 6, ano);
  b.DataArquivo = b.DataCreditoLanc;
  b.NumeroArquivo = int(header.Inteiro(392, 3, 0));

  // Called before the beneficiary and the list of titles are touched, so an exception here leaves
  // both as they were.
  ValidarDadosRetorno(agencia, conta, false, documento);
  if (b.LeCedenteRetorno) {
    c.Nome = nomeEmpresa;
    c.TipoInscricao = fisica ? pFisica : pJuridica;
    try {
      c.SetCNPJCPF(documento);
    } catch (const EKvErro&) {
      // A document the validator refuses leaves the one the beneficiary had.
    }
    c.SetAgencia(agencia);
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
    c.CodigoCedente = header.Texto(109, 9);
  }

  b.ListadeBoletos.Clear();
  // The first and last lines are the header and trailer and are left out, so a file of one or two
  // lines gives an empty list. Among the rest, lines that do not begin with "1" are skipped.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->SetNossoNumero(l.Texto(63, 7));
    t->SetCarteira(l.Texto(108, 1));
    // Must be set before the reasons are read below, because a reason's description depends on the
    // occurrence as well as on its code.
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    t->OcorrenciaOriginal.CodigoLido = l.Texto(109, 2);
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->NumeroDocumento = l.Texto(117, 10);
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->EspecieDoc = CodigoToEspecieDoc(int(l.Inteiro(174, 2, 0)));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    // The record has two amounts that belong to late interest, at 202 and 267, and the title keeps
    // their sum.
    t->ValorMoraJuros = l.Valor(202, 13) + l.Valor(267, 13);
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    // Just an "N" means not accepted; a blank or another letter counts as accepted.
    t->Aceite = l.Texto(294, 1) == u"N" ? atNao : atSim;
    // A zero or blank field is not read as a date, so the title keeps the credit date it was
    // created with.
    if (l.Inteiro(296, 6, 0) > 0) t->DataCredito = l.Data(296, 6, ano);
    t->Sacado.NomeSacado = l.Texto(302, 36);
    // The reasons are looked at when the number at 135 is above zero. There are three codes of
    // three positions, at 137, 140 and 143, and blank ones are skipped. Code and description are
    // appended together, so the same index in both lists refers to the same reason.
    if (l.Inteiro(135, 2, 0) > 0) {
      for (int k = 0; k < 3; ++k) {
        const QString m = l.Texto(137 + 3 * k, 3);
        if (m == u"   " || m.isEmpty()) continue;
        t->MotivoRejeicaoComando.append(m);
        t->DescricaoMotivoRejeicaoComando.append(
            CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, int(l.Inteiro(137 + 3 * k, 3, 0))));
      }
    }
  }
}

// Brings a number read from a return back to the form it was issued in. CNAB 240 returns it with
// the check digit, which is dropped: "0000000123456" becomes "12345". CNAB 400 returns seven
// digits without it, so nothing is cut there. Text without digits gives "0" as the input to the
// zero trimming.
QString TKvBancoSantander::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  QString d = SoDigitos(NossoNumeroLido);
  if (Boleto().LayoutRemessa == c240) d.chop(1);
  return SemZerosEsquerda(d.isEmpty() ? QStringLiteral("0") : d);
}

// Sets the title's occurrence and, for six codes, its reasons. Codes 03, 26, 30 and 17 are given
// their type here, without the shared table; 06 and 09 use the table but still have their reasons
// read. The remaining codes use the table and leave the reason lists alone.
void TKvBancoSantander::LerOcorrenciaSegmentoT(TKvTitulo& Titulo, const QString& Codigo, const TLinhaRetorno& Linha) {
  // A code that is no number ("O6", "+6") refuses the line, never reads as 0 or 6.
  const qint64 n = Linha.Inteiro(16, 2, 0);
  bool motivos = true;
  if (Codigo == u"03") Titulo.OcorrenciaOriginal.Tipo = toRetornoRegistroRecusado;
  else if (Codigo == u"26") Titulo.OcorrenciaOriginal.Tipo = toRetornoInstrucaoRejeitada;
  else if (Codigo == u"30") Titulo.OcorrenciaOriginal.Tipo = toRetornoAlteracaoDadosRejeitados;
  else if (Codigo == u"17") Titulo.OcorrenciaOriginal.Tipo = toRetornoLiquidadoAposBaixaOuNaoRegistro;
  else if (Codigo == u"06" || Codigo == u"09") Titulo.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(n));
  else {
    // Every other code by the table: an unlisted one is an occurrence of its own,
    // never the registration a title starts as.
    motivos = false;
    Titulo.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(n));
  }
  if (!motivos) return;
  // The ten positions from 209 hold five two-digit codes, the last at 217. Blank or zero ones are
  // skipped, while the text is stored as read, so "04" keeps its zero.
  for (int k = 0; k < 5; ++k) {
    const qint64 m = Linha.Inteiro(209 + 2 * k, 2, 0);
    if (m <= 0) continue;
    Titulo.MotivoRejeicaoComando.append(Linha.Texto(209 + 2 * k, 2));
    Titulo.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(Titulo.OcorrenciaOriginal.Tipo, int(m)));
  }
}

// Each segment T starts a new title and the segment U after it completes that title with amounts
// and dates, so the order of the lines matters. The bank and the beneficiary are checked before
// the list is cleared, so a file refused there does not cost the titles already loaded.
void TKvBancoSantander::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  if (header.Inteiro(1, 3, -1) != 33)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do banco\r\n") + Nome);

  const bool fisica = header.Inteiro(17, 1, 0) == 1;
  // Both documents end at position 32: the CNPJ is the last 14 digits of the field and the CPF the
  // last 11.
  const QString documento = fisica ? header.Texto(22, 11) : header.Texto(19, 14);
  const QString agencia = header.Texto(33, 4);
  const QString conta = PreencheEsquerda(SoDigitos(header.Texto(38, 9)), TamanhoConta);
  ValidarDadosRetorno(agencia, conta, false, documento);
  if (b.LeCedenteRetorno) {
    c.Nome = header.Aparado(73, 30);
    c.CodigoCedente = header.Texto(53, 9);
    c.TipoInscricao = fisica ? pFisica : pJuridica;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = header.Texto(37, 1);
    c.SetConta(conta);
    c.ContaDigito = header.Texto(47, 1);
  }
  b.ListadeBoletos.Clear();
  b.DataArquivo = header.Data(144, 8, ano);
  b.NumeroArquivo = int(header.Inteiro(158, 6, 0));

  // The own number of a return carries its digit: 13 positions while the file is read.
  const int largura = TamanhoMaximoNossoNum;
  // Set up before the limit changes, so the former width comes back on every way out, including a
  // line refused halfway through the loop.
  RestauraAoSair volta([this, largura] { TamanhoMaximoNossoNum = largura; });
  // Must precede the first SetNossoNumero, which receives 13 positions from segment T.
  TamanhoMaximoNossoNum = 13;
  TKvTitulo* t = nullptr;
  // Lines with neither T nor U at position 14 match no branch and are skipped, which is how lot
  // headers and trailers pass without a test of their own.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") {
      t = b.CriarTituloNaLista();
      t->SetNossoNumero(l.Texto(41, 13));
      t->NumeroDocumento = l.Texto(55, 15);
      t->SeuNumero = l.Texto(101, 25);
      t->SetCarteira(l.Texto(54, 1));
      t->SetVencimento(l.Data(70, 8, ano));
      t->SetValorDocumento(l.Valor(78, 15));
      t->ValorDespesaCobranca = l.Valor(194, 15);
      t->Sacado.Pessoa = l.Texto(128, 1) == u"1" ? pFisica : pJuridica;
      // As in the header, both documents share their last position, 143: a CPF starts at 133 and
      // the longer field at 129.
      t->Sacado.CNPJCPF = (t->Sacado.Pessoa == pFisica ? l.Texto(133, 11) : l.Texto(129, 15)).trimmed();
      t->Sacado.NomeSacado = l.Aparado(144, 40);
      t->OcorrenciaOriginal.CodigoLido = l.Texto(16, 2);
      // The unconverted code is kept in CodigoLido first; the line goes along because the reasons
      // are read from it too.
      LerOcorrenciaSegmentoT(*t, l.Texto(16, 2), l);
    } else if (segmento == u"U" && t) {
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorIOF = l.Valor(63, 15);
      t->ValorPago = l.Valor(78, 15);
      t->ValorRecebido = l.Valor(93, 15);
      t->ValorOutrasDespesas = l.Valor(108, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
      t->DataOcorrencia = l.Data(138, 8, ano);
      t->DataCredito = l.Data(146, 8, ano);
    }
  }
}

// The file header's document (its return lot header has the branch, account and
// code elsewhere than the file header).
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoSantander::BeneficiarioRetorno240(const QString&) {
  return {CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14)};
}

// Describes where segment T of a return holds the account: nine digits from position 23, after a
// four-digit branch. The fields not set here keep the structure's defaults.
TKvBancoClass::ContaSegmentoT240 TKvBancoSantander::ContaDoSegmentoT240() {
  ContaSegmentoT240 p;
  p.LarguraAgencia = 4;
  p.DeConta = 23;
  p.LarguraConta = 9;
  return p;
}

}  // namespace kvboleto
