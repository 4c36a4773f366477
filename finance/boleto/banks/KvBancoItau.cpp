/*
 * Builds the remittance text and barcode field for one bank and reads its CNAB 400 return back
 * into titles. A remittance starts with a header method; each title then goes through the
 * transaction method of its layout, which first settles movement, protest days and payer type and
 * then lays the values out by fixed position. In CNAB 400 the records are appended to a shared
 * list whose size gives the next record number. In CNAB 240 the text is returned, and lot counters
 * in the object carry the numbering from title to title. The return reader checks the file's bank
 * before it touches the beneficiary or the title list.
 */
#include "finance/boleto/banks/KvBancoItau.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

// The wallets whose DAC is computed over the wallet and the own number only.
bool carteiraCurtaItau(const QString& Carteira) {
  // The comparison below is exact, without trimming, so the wallet has to arrive as its three bare
  // digits to count as one of these.
  static const char* const curtas[] = {"116", "117", "119", "134", "135", "136", "104", "147", "105",
                                       "112", "212", "166", "113", "126", "131", "145", "150", "168"};
  for (const char* c : curtas)
    if (Carteira == QLatin1String(c)) return true;
  return false;
}

// The wallets of record "61" (and "62").
bool carteiraEspecialItau(const QString& Carteira) {
  // Trimmed before comparing, so " 102 " still selects the special records.
  const QString c = Carteira.trimmed();
  for (const char* e : {"102", "103", "107", "172", "173", "196"})
    if (c == QLatin1String(e)) return true;
  return false;
}

// The payer's (or guarantor's) address in one field: street, number, complement.
QString enderecoItau(const QString& Logradouro, const QString& Numero, const QString& Complemento) {
  // The two blanks are added even when a part is empty: a street without number and complement
  // ends in two blanks.
  return Logradouro + u' ' + Numero + u' ' + Complemento;
}

// The movement codes after which a CNAB 240 title carries its segment R.
bool registraItau(const QString& Movimento) { return Movimento == u"01" || Movimento == u"49" || Movimento == u"31"; }

}  // namespace

TKvBancoItau::TKvBancoItau(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 7;
  Nome = QStringLiteral("BANCO ITAU SA");
  Numero = 341;
  // Eight digits is the width the own number has everywhere below: in the DAC base, the printed
  // form, the barcode field and the records of both layouts.
  TamanhoMaximoNossoNum = 8;
  TamanhoAgencia = 4;
  TamanhoConta = 5;
  TamanhoCarteira = 3;
  TamanhoNumeroDocumento = 10;
  // These two versions are written into positions 164 to 166 of the file header and 14 to 16 of
  // the lot header, so a change here alters the CNAB 240 files sent.
  LayoutVersaoArquivo = 40;
  LayoutVersaoLote = 30;
  DensidadeGravacao = QStringLiteral("0");
  // Weight range and starting weight of the own number's check digit: the weights stay between 1
  // and 2 and begin at 2.
  MultiplicadorInicial = 1;
  MultiplicadorFinal = 2;
  MultiplicadorAtual = 2;
  CodigosMoraAceitos = QStringLiteral("1235");
}

// The layout is not looked at, so neither CNAB 400 nor CNAB 240 is refused.
bool TKvBancoItau::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// Deliberately empty override: no branch digit is demanded, and the CNAB 240 headers write a blank
// in its place.
void TKvBancoItau::ValidarAgenciaDigito() {}

// Builds the digits the DAC is computed over. With branch 1234, account 56789 and own number 123,
// wallet 109 gives 1234 56789 109 00000123 run together, while wallet 112 gives only 112 00000123.
// It also sets the formula on the shared calculator, and that setting remains after the call.
// Branch and account go in as stored, without padding, so their length matters to the result.
QString TKvBancoItau::MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) {
  KvCalcDigito.Formula = 2;
  const QString nn = PreencheEsquerda(Titulo.NossoNumero(), 8);
  if (carteiraCurtaItau(Titulo.Carteira())) return Titulo.Carteira() + nn;
  return Cedente().Agencia() + Cedente().Conta() + Titulo.Carteira() + nn;
}

// The parts must fill exactly 25 positions: 3 of wallet, 8 of own number, 1 DAC, 4 of branch, 5 of
// account, 1 account digit and 3 zeros. The same title always has to give the same DAC here and in
// the printed own number, which is why both call CalcularDigitoVerificador.
QString TKvBancoItau::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre do código de barras"), &Titulo);
  r.N(1, 3, Titulo.Carteira(), QStringLiteral("a carteira"))
      .N(4, 11, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .N(12, 12, CalcularDigitoVerificador(Titulo), QStringLiteral("o DAC do nosso número"))
      .N(13, 16, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(17, 21, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(22, 22, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .L(23, 25, QStringLiteral("000"));
  return r.Texto();
}

// Wallet 109 and own number 123 print as 109/00000123- followed by the DAC. The DAC has to stay
// the last character, because record "61" takes it from there.
QString TKvBancoItau::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.Carteira() + u'/' + PreencheEsquerda(Titulo.NossoNumero(), 8) + u'-' +
         CalcularDigitoVerificador(Titulo);
}

QString TKvBancoItau::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + u'/' + c.Conta() + u'-' + c.ContaDigito;
}

// Translates the kind of document with a table chosen by the remittance layout. The tables share
// most codes but not all names: CTR, CSG and CPS in CNAB 240 are CT, CS and PS in CNAB 400, and
// BDP exists only in the former. An unlisted name gives "99", so CT sent in CNAB 240 goes out as
// "99".
QString TKvBancoItau::EspecieDocToCodigo(const TKvTitulo& Titulo) {
  struct Par {
    const char* especie;
    const char* codigo;
  };
  if (Boleto().LayoutRemessa == c240) {
    static const Par especies240[] = {{"DM", "01"},  {"NP", "02"},  {"NS", "03"},  {"ME", "04"}, {"RC", "05"},
                                      {"CTR", "06"}, {"CSG", "07"}, {"DS", "08"},  {"LC", "09"}, {"ND", "13"},
                                      {"DD", "15"},  {"EC", "16"},  {"CPS", "17"}, {"BDP", "18"}};
    const QString e = Titulo.EspecieDoc.trimmed().toUpper();
    for (const Par& p : especies240)
      if (e == QLatin1String(p.especie)) return QString::fromLatin1(p.codigo);
    return QStringLiteral("99");
  }
  static const Par especies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
                                    {"CT", "06"}, {"CS", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
                                    {"DD", "15"}, {"EC", "16"}, {"PS", "17"}};
  const QString e = Titulo.EspecieDoc.trimmed();
  for (const Par& p : especies400)
    if (e == QLatin1String(p.especie)) return QString::fromLatin1(p.codigo);
  return QStringLiteral("99");
}

// A payer who is neither a natural nor a legal person gets "9" instead of an error.
QString TKvBancoItau::TipoSacadoToCodigo(const TKvTitulo& Titulo) {
  switch (Titulo.Sacado.Pessoa) {
    case pFisica:
      return QStringLiteral("1");
    case pJuridica:
      return QStringLiteral("2");
    default:
      return QStringLiteral("9");
  }
}

// The title's own first instruction wins; the derived code is used only when that one is empty or
// zero. Protest is tried before negativation, and each counts only with a date later than the due
// date. For a title due on the 10th with protest on the 15th in business days the result is "35",
// but with Instrucao1 "10" it is "10". With nothing set the result is empty or the zeros the title
// had.
QString TKvBancoItau::DefineInstrucoes400(const TKvTitulo& Titulo) {
  QString codigo;
  if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento())
    codigo = Titulo.TipoDiasProtesto == diUteis ? QStringLiteral("35") : QStringLiteral("34");
  else if (Titulo.DataNegativacao > 0 && Titulo.DataNegativacao > Titulo.Vencimento()) codigo = QStringLiteral("66");
  const QString propria = Titulo.Instrucao1.trimmed();
  if (!codigo.isEmpty() && PreencheEsquerda(propria, 2) == u"00") return codigo;
  return propria;
}

TKvBancoItau::ProtestoNegativacao TKvBancoItau::DefineDadosProtestoNegativacao(const TKvTitulo& Titulo) {
  const QString codigo = CodigoNegativacaoToCodigo(Titulo);
  if (codigo == u"7") return {Titulo.DataNegativacao, Titulo.DiasDeNegativacao};
  // The empty pair has date 0, which the callers take as no deadline and turn into 0 days.
  if (codigo == u"3" || codigo == u"8") return {};
  return {Titulo.DataProtesto(), Titulo.DiasDeProtesto};
}

// These positions follow the remittance layout set on the boleto, even though they serve the
// return. In CNAB 400 they match the literals 63 and 83 in LerRetorno400 and must change together
// with them.
int TKvBancoItau::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 41 : 63; }
int TKvBancoItau::DefinePosicaoCarteiraRetorno() { return Boleto().LayoutRemessa == c240 ? 38 : 83; }
QString TKvBancoItau::DefineCampoConvenio(int Tamanho) { return Espacos(Tamanho); }
QString TKvBancoItau::DefineCampoDigitoAgencia() { return QStringLiteral(" "); }
QString TKvBancoItau::DefineCampoDigitoConta() { return QStringLiteral(" "); }
// The account digit travels in this field, while the account's own digit field stays blank: digit
// 5 gives a blank at position 71 of the file header and "5" at 72. A missing digit becomes "0".
QString TKvBancoItau::DefineCampoDigitoAgenciaConta() {
  const QString d = Cedente().ContaDigito.trimmed();
  return d.isEmpty() ? QStringLiteral("0") : d;
}
// 54 + 3 + 12 makes 69 characters, exactly positions 172 to 240 of the file header.
QString TKvBancoItau::DefineUsoExclusivoHeader240() { return Espacos(54) + QStringLiteral("000") + Espacos(12); }

// ---- CNAB 400 ----

void TKvBancoItau::GerarRegistroHeader400(int, QStringList& Remessa) {
  // The remittance number is ignored because this header writes no such field; only the CNAB 240
  // headers carry it.
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 30, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .L(31, 32, QStringLiteral("00"))
      .N(33, 37, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(38, 38, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .Brancos(39, 46)
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("341"))
      .A(80, 94, Nome)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // Uppercased only once the record is complete, so names and literals get the same treatment.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Writes one title as record "61" with an optional "62", or as record "1" followed by "2" for a
// fine and "5" for e-mail or guarantor. Each record takes the list's size plus one as its number,
// so it must be appended before the next one is built: after a lone header, a title with fine and
// e-mail gets numbers 2, 3 and 4.
void TKvBancoItau::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  const QString movimento = TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo);
  const QString especie = EspecieDocToCodigo(Titulo);
  const ProtestoNegativacao pn = DefineDadosProtestoNegativacao(Titulo);
  // Days are sent only when the date is set and falls after the due date; a protest dated on the
  // due date itself goes out as 0 days.
  const int dias = pn.Data > 0 && pn.Data > Titulo.Vencimento() ? pn.Dias : 0;
  const QString tipoPagador = TipoSacadoToCodigo(Titulo);

  // The special wallets leave through the return at the end of this block, so they get no fine
  // record and no e-mail record, and the movement code and protest days computed above are not
  // written for them.
  if (carteiraEspecialItau(Titulo.Carteira())) {
    const QString impresso = MontarCampoNossoNumero(Titulo);
    TRegistroCnab r = Registro(400, QStringLiteral("detalhe 61"), &Titulo);
    r.L(1, 2, QStringLiteral("61"))
        .N(3, 6, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
        .L(7, 8, QStringLiteral("00"))
        .N(9, 13, SoDigitos(c.Conta()), QStringLiteral("a conta"))
        .Digito(14, c.ContaDigito, QStringLiteral("o dígito da conta"))
        .ADireita(15, 17, Titulo.Carteira())
        .N(18, 25, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
        .N(26, 26, impresso.right(1), QStringLiteral("o DAC do nosso número"))
        .L(27, 27, QStringLiteral("0"))
        .A(28, 31, QStringLiteral("R$"))
        .Valor(32, 44, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
        .A(45, 54, Titulo.SeuNumero)
        .Data(55, 60, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
        .N(61, 62, especie, QStringLiteral("a espécie do documento"))
        .A(63, 63, AceiteToCodigo(Titulo))
        .Data(64, 69, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
        .N(70, 71, tipoPagador, QStringLiteral("o tipo do pagador"))
        .N(72, 86, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
        .A(87, 116, s.NomeSacado)
        .Brancos(117, 125)
        .A(126, 165, enderecoItau(s.Logradouro, s.Numero, s.Complemento))
        .A(166, 177, s.Bairro)
        .N(178, 185, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
        .A(186, 200, s.Cidade)
        .A(201, 202, s.UF)
        .A(203, 232, av.NomeAvalista)
        .Brancos(233, 236)
        .A(237, 291, SemAcentos(Titulo.LocalPagamento))
        .Brancos(292, 346)
        .L(347, 348, QStringLiteral("01"));
    // The guarantor's document zero-filled on the right.
    const QString docAvalista = SoDigitos(av.CNPJCPF);
    // Checked before padding, so that an overlong document is refused with its digits in the
    // message.
    if (docAvalista.size() > 15)
      r.Recusa(349, 363, QStringLiteral("o CNPJ/CPF do avalista"),
               QStringLiteral("tem mais de 15 dígitos: %1").arg(docAvalista));
    // An 11-digit CPF is followed by four zeros and a 14-digit CNPJ by one; without a guarantor
    // the field is 15 zeros.
    r.L(349, 363, PreencheDireita(docAvalista, 15, QLatin1Char('0')))
        .Brancos(364, 394)
        .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
    Remessa.append(MaiusculasAZ(r.Texto()));
    // The size is taken after the append, so it equals the number of the record "61" just written,
    // and the message method adds one. If "61" is record 2, the message becomes record 3.
    const QString mensagem = GerarRegistroMensagem400(Titulo, int(Remessa.size()));
    if (!mensagem.isEmpty()) Remessa.append(MaiusculasAZ(mensagem));
    return;
  }

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Ordinary detail. The wallet sits at 84 to 86 here, one position further right than where the
  // return is read. A discount that is not positive goes out as zero, and the protest days come
  // last, at 392 and 393.
  r.L(1, 1, QStringLiteral("1"))
      .N(2, 3, DefineTipoInscricao(), QStringLiteral("o tipo de inscrição"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .N(18, 21, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .L(22, 23, QStringLiteral("00"))
      .N(24, 28, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(29, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .Brancos(30, 33)
      .L(34, 37, QStringLiteral("0000"))
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 70, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .L(71, 83, QStringLiteral("0000000000000"))
      .ADireita(84, 86, Titulo.Carteira())
      .Brancos(87, 107)
      .L(108, 108, QStringLiteral("I"))
      .N(109, 110, movimento, QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("341"))
      .L(143, 147, QStringLiteral("00000"))
      .N(148, 149, especie, QStringLiteral("a espécie do documento"))
      .A(150, 150, AceiteToCodigo(Titulo))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, DefineInstrucoes400(Titulo), QStringLiteral("a instrução 1"))
      .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .L(174, 179, DefineDataDesconto(Titulo, QStringLiteral("ddmmyy")))
      .Valor(180, 192, Titulo.ValorDesconto > 0 ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .N(219, 220, tipoPagador, QStringLiteral("o tipo do pagador"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 264, s.NomeSacado)
      .Brancos(265, 274)
      .A(275, 314, enderecoItau(s.Logradouro, s.Numero, s.Complemento))
      .A(315, 326, s.Bairro)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, av.NomeAvalista)
      .Brancos(382, 385)
      .L(386, 391, DefineDataMoraJuros(Titulo, QStringLiteral("ddmmyy")))
      .N(392, 393, dias, QStringLiteral("os dias de protesto"))
      .Brancos(394, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));

  // The fine record exists only for a positive rate. CentavosDoPercentual over a base of 100 turns
  // the rate into hundredths, so 2.5 is written as 250. The figure is computed the same way for a
  // fixed amount; position 2 tells the two apart, "1" for fixed and "2" for percentage.
  if (Titulo.PercentualMulta > 0) {
    TRegistroCnab m = Registro(400, QStringLiteral("multa"), &Titulo);
    m.L(1, 1, QStringLiteral("2"))
        .L(2, 2, Titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
        .Data(3, 10, Titulo.DataMulta, QStringLiteral("ddmmyyyy"))
        .N(11, 23, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("a multa"))
        .Brancos(24, 394)
        .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
    Remessa.append(MaiusculasAZ(m.Texto()));
  }
  // Either an e-mail or a guarantor's document is enough, so one half of the record may be empty.
  // The guarantor's name is not repeated here; it is in record "1".
  if (!s.Email.isEmpty() || !av.CNPJCPF.isEmpty()) {
    TRegistroCnab e = Registro(400, QStringLiteral("e-mail e avalista"), &Titulo);
    e.L(1, 1, QStringLiteral("5"))
        .A(2, 121, s.Email)
        .N(122, 123, TipoSacadoAvalistaToCodigo(Titulo), QStringLiteral("o tipo do avalista"))
        .N(124, 137, SoDigitos(av.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
        .A(138, 177, enderecoItau(av.Logradouro, av.Numero, av.Complemento))
        .A(178, 189, av.Bairro)
        .N(190, 197, SoDigitos(av.CEP), QStringLiteral("o CEP do avalista"))
        .A(198, 212, av.Cidade)
        .A(213, 214, av.UF)
        .Brancos(215, 394)
        .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
    Remessa.append(MaiusculasAZ(e.Texto()));
  }
}

// NumeroRegistro is the number of the record before this one, not its own. An empty result means
// the title has no message and nothing may be appended. The text is returned without uppercasing,
// which the caller does.
QString TKvBancoItau::GerarRegistroMensagem400(const TKvTitulo& Titulo, int NumeroRegistro) {
  if (Titulo.Mensagem.isEmpty()) return QString();
  TRegistroCnab r = Registro(400, QStringLiteral("mensagem 62"), &Titulo);
  r.L(1, 2, QStringLiteral("62"));
  // Five lines of 69 characters: 3 to 71, 72 to 140, 141 to 209, 210 to 278 and 279 to 347.
  // Missing lines come back empty from value(), and a sixth line or later is not written.
  for (int i = 0; i < 5; ++i) r.A(3 + 69 * i, 71 + 69 * i, Titulo.Mensagem.value(i));
  r.Brancos(348, 394).N(395, 400, NumeroRegistro + 1, QStringLiteral("o número do registro"));
  return r.Texto();
}

// ---- CNAB 240 ----

QString TKvBancoItau::GerarRegistroHeader240(int NumeroRemessa) {
  // The lot counters start again here, so this header must be generated before the first title;
  // otherwise segment numbers and totals would continue from an earlier file.
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalTitulos = Currency();
  const TKvCedente& c = Cedente();
  // Read once, so that the date and time in the file header and the date in the lot header come
  // from the same instant.
  const TDateTime agora = Boleto().Agora();
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.L(1, 3, QStringLiteral("341"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .N(18, 18, DefineTipoInscricao(), QStringLiteral("o tipo de inscrição"))
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .A(33, 52, DefineCampoConvenio(20))
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .A(58, 58, DefineCampoDigitoAgencia())
      .N(59, 70, c.Conta(), QStringLiteral("a conta"))
      .A(71, 71, DefineCampoDigitoConta())
      .N(72, 72, DefineCampoDigitoAgenciaConta(), QStringLiteral("o dígito da conta"))
      .A(73, 102, c.Nome)
      .A(103, 132, Nome)
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do layout do arquivo"))
      .N(167, 171, DensidadeGravacao, QStringLiteral("a densidade de gravação"))
      .A(172, 240, DefineUsoExclusivoHeader240());
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  // The document takes 15 positions here against 14 in the file header, which moves the
  // beneficiary fields after it one position to the right.
  l.L(1, 3, QStringLiteral("341"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .N(14, 16, LayoutVersaoLote, QStringLiteral("a versão do layout do lote"))
      .Brancos(17, 17)
      .N(18, 18, DefineTipoInscricao(), QStringLiteral("o tipo de inscrição"))
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .A(34, 53, DefineCampoConvenio(20))
      .N(54, 58, c.Agencia(), QStringLiteral("a agência"))
      .A(59, 59, DefineCampoDigitoAgencia())
      .N(60, 71, c.Conta(), QStringLiteral("a conta"))
      .A(72, 72, DefineCampoDigitoConta())
      .N(73, 73, DefineCampoDigitoAgenciaConta(), QStringLiteral("o dígito da conta"))
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .Zeros(200, 207)
      .Brancos(208, 240);
  // Both headers come back as one string with a line break between them and none at the end.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

// Returns segments P and Q, plus R for some movements, joined by line breaks. It relies on the
// counters left by the header and by the titles before it, so titles must be generated in file
// order.
QString TKvBancoItau::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  const QString movimento = TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo);
  const ProtestoNegativacao pn = DefineDadosProtestoNegativacao(Titulo);
  const int dias = pn.Data > 0 && pn.Data > Titulo.Vencimento() ? pn.Dias : 0;
  // A write-off term is sent only when its date lies after the due date; otherwise segment P
  // carries "0" and zero days.
  const bool baixa = Titulo.DataBaixa > 0 && Titulo.DataBaixa > Titulo.Vencimento();
  // Each segment takes the next number of the lot, whatever the segments of the
  // titles before it.
  int registro = QtdRegsLote;
  // Advances the number before writing it. The first title gets 1, 2 and 3 for P, Q and R, and the
  // next title starts at 4; a title without segment R uses only two numbers.
  auto inicio = [&](TRegistroCnab& r, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, ++registro, Segmento, movimento);
  };

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, QStringLiteral("P"));
  // The wallet at 38 and the own number at 41 are the positions DefinePosicaoCarteiraRetorno and
  // DefinePosicaoNossoNumeroRetorno give for CNAB 240.
  p.L(18, 18, QStringLiteral("0"))
      .N(19, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Brancos(23, 23)
      .L(24, 30, QStringLiteral("0000000"))
      .N(31, 35, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Brancos(36, 36)
      .Digito(37, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .ADireita(38, 40, Titulo.Carteira())
      .N(41, 48, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .N(49, 49, CalcularDigitoVerificador(Titulo), QStringLiteral("o DAC do nosso número"))
      .Brancos(50, 57)
      .L(58, 62, QStringLiteral("00000"))
      .A(63, 72, Titulo.NumeroDocumento)
      .Brancos(73, 77)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .L(106, 106, QStringLiteral("0"))
      .A(107, 108, EspecieDocToCodigo(Titulo))
      .A(109, 109, AceiteToCodigo(Titulo))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .L(118, 118, QStringLiteral("0"))
      .L(119, 126, DefineDataMoraJuros(Titulo, QStringLiteral("ddmmyyyy")))
      .Valor(127, 141, Titulo.ValorMoraJuros > 0 ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .L(142, 142, QStringLiteral("0"))
      .L(143, 150, DefineDataDesconto(Titulo, QStringLiteral("ddmmyyyy")))
      .Valor(151, 165, Titulo.ValorDesconto > 0 ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .N(221, 221, CodigoNegativacaoToCodigo(Titulo), QStringLiteral("o código de protesto"))
      .N(222, 223, dias, QStringLiteral("os dias de protesto"))
      .L(224, 224, baixa ? QStringLiteral("1") : QStringLiteral("0"))
      .N(225, 226, baixa ? DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa) : 0, QStringLiteral("os dias para baixa"))
      .L(227, 240, QStringLiteral("0000000000000 "));

  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  inicio(q, QStringLiteral("Q"));
  q.N(18, 18, TipoSacadoToCodigo(Titulo), QStringLiteral("o tipo do pagador"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 63, s.NomeSacado)
      .Brancos(64, 73)
      .A(74, 113, enderecoItau(s.Logradouro, s.Numero, s.Complemento))
      .A(114, 128, s.Bairro)
      .N(129, 136, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .N(154, 154, TipoSacadoAvalistaToCodigo(Titulo), QStringLiteral("o tipo do avalista"))
      .N(155, 169, SoDigitos(av.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
      .A(170, 199, av.NomeAvalista)
      .Brancos(200, 209)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);
  QString texto = p.Texto() + QStringLiteral("\r\n") + q.Texto();

  // The movement alone decides on segment R, not the fine: an entry without a fine still carries
  // it, with code "0" and amount zero.
  if (registraItau(movimento)) {
    const bool multa = Titulo.PercentualMulta > 0;
    TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
    inicio(r, QStringLiteral("R"));
    r.L(18, 18, QStringLiteral("0"))
        .Zeros(19, 26)
        .Zeros(27, 41)
        .L(42, 42, QStringLiteral("0"))
        .Zeros(43, 50)
        .Zeros(51, 65)
        .L(66, 66,
           !multa                  ? QStringLiteral("0")
           : Titulo.MultaValorFixo ? QStringLiteral("1")
                                   : QStringLiteral("2"))
        // A fine without its date starts the day after the due date.
        .L(67, 74, DefineDataMulta(Titulo, QStringLiteral("ddmmyyyy")))
        .N(75, 89, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
        .Brancos(90, 199)
        .Zeros(200, 207)
        .Zeros(208, 215)
        .Brancos(216, 216)
        .Zeros(217, 228)
        .Brancos(229, 230)
        .L(231, 231, QStringLiteral("0"))
        .Brancos(232, 240);
    texto += QStringLiteral("\r\n") + r.Texto();
  }
  // The trailers count the records written; the bank's lot trailer carries the same
  // count where the titles' is.
  QtdRegsLote = registro;
  QtdTitulosLote = registro;
  ValorTotalTitulos = ValorTotalTitulos + Titulo.ValorDocumento();
  return texto;
}

// ---- CNAB 400 return ----

void TKvBancoItau::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  // Taken once and passed to every date below, because the file's dates have only six digits.
  const int ano = AnoAtual();
  // The list must hold at least one line, since at() has no fallback; the second line is read with
  // value(), which gives an empty string when it is absent.
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  // The fallback of -1 can never equal the bank's number, so a header without a readable number is
  // refused like one from another bank.
  if (header.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);

  const QString nomeEmpresa = header.Aparado(47, 30);
  const QString agencia = header.Aparado(27, 4);
  const QString conta = header.Aparado(33, 5);
  const QString digitoConta = header.Texto(38, 1);
  b.NumeroArquivo = int(header.Inteiro(109, 5, 0));
  b.DataArquivo = header.Data(95, 6, ano);
  b.DataCreditoLanc = header.Data(114, 6, ano);

  // The beneficiary's document is taken from the first record after the header. The field spans 4
  // to 17; a CPF, type 1, is its last 11 digits, from position 7, and any other type takes all 14.
  const TLinhaRetorno primeira(Linhas.value(1), arquivo, 2);
  const qint64 tipoInscricao = primeira.Inteiro(2, 2, 0);
  const QString documento = tipoInscricao == 1 ? primeira.Texto(7, 11) : primeira.Texto(4, 14);
  // The return names the beneficiary by his branch and account alone.
  b.NomeiaContaRetorno(agencia, conta, digitoConta);
  // Has to run before the block below, which may overwrite the beneficiary with the file's own
  // data and leave nothing independent to check against.
  ValidarDadosRetorno(agencia, conta, false, documento);
  if (b.LeCedenteRetorno) {
    c.TipoInscricao = tipoInscricao == 1 ? pFisica : pJuridica;
    try {
      c.SetCNPJCPF(documento);
    } catch (const EKvErro&) {
      // A document the validator refuses leaves the one the beneficiary had.
    }
    c.Nome = nomeEmpresa;
    c.SetAgencia(agencia);
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
  }

  // Emptied only after the checks above, so a file refused by them leaves the earlier titles in
  // place.
  b.ListadeBoletos.Clear();
  // The first and last lines are header and trailer and are not read as titles; i + 1 below gives
  // the line's number counted from 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    t->SetCarteira(l.Texto(83, 3));
    const QString codigo = l.Texto(109, 2);
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    // The code is also kept as read, so it stays available whatever occurrence type it was mapped
    // to.
    t->OcorrenciaOriginal.CodigoLido = codigo;
    t->Sacado.NomeSacado = l.Texto(325, 30);
    const TKvTipoOcorrencia tipo = t->OcorrenciaOriginal.Tipo;
    // These three occurrences carry a single reason of four digits at 302; the others have up to
    // four reasons of two digits from 378 on. The type must already be set, as it picks both the
    // place and the table of descriptions.
    if (tipo == toRetornoAlegacaoDoSacado || tipo == toRetornoInstrucaoCancelada ||
        tipo == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente) {
      const qint64 m = l.Inteiro(302, 4, 0);
      if (m != 0) {
        t->MotivoRejeicaoComando.append(l.Texto(302, 4));
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(m)));
      }
    } else {
      // Reads positions 378, 380, 382 and 384. Zero means an unused slot and is skipped without
      // ending the loop, so "03001600" gives reasons 03 and 16. Code and description are appended
      // together, which keeps the two lists aligned by index.
      for (int k = 0; k < 4; ++k) {
        const qint64 m = l.Inteiro(378 + 2 * k, 2, 0);
        if (m == 0) continue;
        t->MotivoRejeicaoComando.append(l.Texto(378 + 2 * k, 2));
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(m)));
      }
    }
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->EspecieDoc = CodigoToEspecieDoc(int(l.Inteiro(174, 2, 0)));
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->SetNossoNumero(l.Texto(63, 8));
    t->SetCarteira(l.Texto(83, 3));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    t->CodigoLiquidacao = l.Texto(393, 2);
    t->CodigoLiquidacaoDescricao = CodigoLiquidacaoToDescricao(t->CodigoLiquidacao);
    t->Liquidacao.Banco = int(l.Inteiro(166, 3, -1));
    t->Liquidacao.Agencia = l.Texto(169, 4);
    // Six zeros stand for no date, and the title's credit date is then left unset.
    if (l.Texto(296, 6) != u"000000") t->DataCredito = l.Data(296, 6, ano);
    // The write-off date is the occurrence date itself, copied only when the file's field is not
    // all zeros.
    if (l.Texto(111, 6) != u"000000") t->DataBaixa = t->DataOcorrencia;
  }
}

}  // namespace kvboleto
