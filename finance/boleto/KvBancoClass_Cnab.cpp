// The records shared by many banks: the CNAB 400 header, message record and trailer,
// the CNAB 240 file and lot headers and trailers, and the readers of CNAB 400 and 240
// return files.
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"

namespace kvboleto {

// Starts a CNAB 400 remittance by zeroing the lot counters and appending the first record to
// Remessa. The record number is taken from the size of the list, so an empty list gives 000001 and
// the later records must be appended in file order.
void TKvBancoClass::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalTitulos = Currency();
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // Positions are 1-based and include both ends, and each field starts where the previous one
  // stopped. The literal "01REMESSA01" has exactly the 11 characters of positions 1 to 11. A
  // change of one width has to be balanced in the neighbouring field to keep the 400 positions.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 46, c.CodigoCedente, QStringLiteral("o código do cedente"))
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, Nome)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 107)
      .ADireita(108, 110, IdentificadorSistema)
      .N(111, 117, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Brancos(118, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Builds the optional message record of one title and hands it back instead of appending it, so
// the caller decides whether it enters the file. The text written at the end is NumeroRegistro +
// 1: a caller passing 5 gets record 000006.
QString TKvBancoClass::GerarRegistroMensagem400(const TKvTitulo& Titulo, int NumeroRegistro) {
  // Index 0 of Mensagem has no place in this record, which carries indexes 1 to 4. A title with no
  // message or a single one therefore yields an empty string and no record.
  if (Titulo.Mensagem.size() <= 1) return QString();
  const TKvCedente& c = Cedente();
  QString nossoNumero, digito;
  DefineNossoNumeroEDigito(nossoNumero, digito, Titulo);
  // Missing messages become empty fields rather than an index out of range. With three messages,
  // indexes 1 and 2 are written and the fields of 3 and 4 stay empty; a sixth message is not
  // looked at.
  auto linha = [&](int i) { return i < Titulo.Mensagem.size() ? SemAcentos(Titulo.Mensagem.at(i)) : QString(); };
  // Starts at 0 because the result of LeInteiro is not tested before the value goes into positions
  // 367 to 369.
  qint64 carteira = 0;
  LeInteiro(Titulo.Carteira().trimmed(), carteira);
  TRegistroCnab r = Registro(400, QStringLiteral("mensagem"), &Titulo);
  r.L(1, 1, QStringLiteral("2"))
      .A(2, 81, linha(1))
      .A(82, 161, linha(2))
      .A(162, 241, linha(3))
      .A(242, 321, linha(4))
      .Zeros(322, 327)
      .Zeros(328, 340)
      .Zeros(341, 346)
      .Zeros(347, 359)
      .Brancos(360, 366)
      .N(367, 369, carteira, QStringLiteral("a carteira"))
      .N(370, 374, SemZerosEsquerda(SoDigitos(c.Agencia())), QStringLiteral("a agência"))
      .N(375, 381, SemZerosEsquerda(SoDigitos(c.Conta())), QStringLiteral("a conta"))
      .Digito(382, c.ContaDigito, QStringLiteral("o dígito da conta"))
      // The own number zero-filled to the 11 positions the record has for it.
      .N(383, 393, nossoNumero, QStringLiteral("o nosso número"))
      .Digito(394, digito, QStringLiteral("o dígito do nosso número"))
      .N(395, 400, NumeroRegistro + 1, QStringLiteral("o número do registro"));
  return r.Texto();
}

// Closes a CNAB 400 file. It must run last, since its number counts the records already in the
// list: a header and three details give the trailer 000005.
void TKvBancoClass::GerarRegistroTrailler400(QStringList& Remessa) {
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  r.L(1, 1, QStringLiteral("9")).Brancos(2, 394).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Returns the file header and the lot header as one text with CRLF between them, which
// MontarRemessa splits into two records. It also zeroes the counters that GerarRegistroTrailler240
// reads, so it has to run before the titles are written.
QString TKvBancoClass::GerarRegistroHeader240(int NumeroRemessa) {
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalTitulos = Currency();
  TKvCedente& c = Cedente();
  // A two-character account digit gives its last character to the branch/account
  // digit of the headers, for these records only.
  const QString dvAntes = c.DigitoVerificadorAgenciaConta;
  // Installed before the digit is changed, so the beneficiary gets his own digit back on every way
  // out, also when a field below refuses its value.
  RestauraAoSair restaura([&c, dvAntes] { c.DigitoVerificadorAgenciaConta = dvAntes; });
  // A branch/account digit that was filled in wins; the account digit is used just when that one
  // is blank. An account digit "12" with a blank branch/account digit gives "2".
  if (c.ContaDigito.size() > 1 && c.DigitoVerificadorAgenciaConta.trimmed().isEmpty())
    c.DigitoVerificadorAgenciaConta = c.ContaDigito.right(1);
  const QString codigo = DefineCodigoBeneficiarioHeader().trimmed();
  // The clock is read once, so that the date and time of the file header and the date of the lot
  // header cannot fall on different sides of midnight.
  const TDateTime agora = Boleto().Agora();

  // Fills the 14 positions that name the beneficiary in both headers. A bank with a beneficiary
  // code uses them whole; otherwise they hold 12 of account, one account digit and one
  // branch/account digit. From 59 that is 59 to 70, 71 and 72, the places LerRetorno240 reads
  // back.
  auto conta = [&](TRegistroCnab& r, int De) {
    if (!codigo.isEmpty()) {
      r.N(De, De + 13, codigo, QStringLiteral("o código do beneficiário"));
    } else {
      r.N(De, De + 11, c.Conta(), QStringLiteral("a conta"))
          .Digito(De + 12, DefineCampoDigitoConta(), QStringLiteral("o dígito da conta"))
          .Digito(De + 13, DefineCampoDigitoAgenciaConta(), QStringLiteral("o dígito agência/conta"));
    }
  };

  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  // Position 143 holds "1" in this header, while lerLinhas demands "2" there for a return, so a
  // remittance opened by mistake as a return is refused.
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .N(18, 18, DefineTipoInscricao(), QStringLiteral("o tipo de inscrição"))
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .N(33, 52, DefineCampoConvenio(20), QStringLiteral("o convênio"))
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(58, DefineCampoDigitoAgencia(), QStringLiteral("o dígito da agência"));
  conta(a, 59);
  a.A(73, 102, c.Nome)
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
  // The document takes 15 positions here (19 to 33) against 14 in the file header (19 to 32). The
  // fields after it are therefore one position further on, which is why the account block starts
  // at 60 and not at 59.
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .N(14, 16, LayoutVersaoLote, QStringLiteral("a versão do layout do lote"))
      .Brancos(17, 17)
      .N(18, 18, DefineTipoInscricao(), QStringLiteral("o tipo de inscrição"))
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .N(34, 53, DefineCampoConvenio(20), QStringLiteral("o convênio"))
      .N(54, 58, c.Agencia(), QStringLiteral("a agência"))
      .Digito(59, DefineCampoDigitoAgencia(), QStringLiteral("o dígito da agência"));
  conta(l, 60);
  l.A(74, 103, c.Nome)
      .Brancos(104, 143)
      .Brancos(144, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .Zeros(200, 207)
      .Brancos(208, 240);
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

// Returns the lot trailer and the file trailer joined by CRLF. Remessa must already hold the two
// headers and the records of the titles, one per entry, because the totals may be taken from its
// size.
QString TKvBancoClass::GerarRegistroTrailler240(const QStringList& Remessa) {
  // The counters start again after the trailers, also when they fail.
  RestauraAoSair zera([this] {
    QtdRegsLote = 0;
    QtdTitulosLote = 0;
    ValorTotalTitulos = Currency();
  });
  // The lot's records: what the bank's writer counted, else the records written after
  // the two headers.
  const int registros = QtdRegsLote != 0 ? QtdRegsLote : qMax(0, int(Remessa.size()) - 2);
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // The lot total adds the lot's own header and trailer to the records between them. With two
  // headers and six title records in Remessa and QtdRegsLote at 0, registros is 6 and the lot
  // trailer says 8.
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("5"))
      .Brancos(9, 17)
      .N(18, 23, registros + 2, QStringLiteral("a quantidade de registros do lote"))
      .N(24, 29, QtdTitulosLote, QStringLiteral("a quantidade de títulos"))
      .Valor(30, 46, ValorTotalTitulos, QStringLiteral("o valor total dos títulos"))
      .Zeros(47, 52)
      .Zeros(53, 69)
      .Zeros(70, 75)
      .Zeros(76, 92)
      .Zeros(93, 98)
      .Zeros(99, 115)
      .Brancos(116, 123)
      .Brancos(124, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  // The file total adds both headers and both trailers, so the same six records give 10. The lot
  // count is the fixed 000001, which matches the single lot 0001 written in the lot header and
  // trailer.
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("9999"))
      .L(8, 8, QStringLiteral("9"))
      .Brancos(9, 17)
      .L(18, 23, QStringLiteral("000001"))
      .N(24, 29, registros + 4, QStringLiteral("a quantidade de registros do arquivo"))
      .Zeros(30, 35)
      .Brancos(36, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- Readers ----

void TKvBancoClass::AssumeCedenteRetorno400(const QString& Documento, const QString& Codigo, const QString& NomeEmpresa,
                                            const QString& Agencia, const QString& Conta, const QString& DigitoConta) {
  // Copies the beneficiary named by a CNAB 400 return over the configured one. TipoInscricao must
  // be set before the call, since SetCNPJCPF uses it to choose between the CNPJ and CPF rules.
  TKvCedente& c = Cedente();
  try {
    // Even when the validator refuses the document, SetCNPJCPF has noted the raw text in
    // DocumentoRetorno first, so what the file said is not lost.
    c.SetCNPJCPF(Documento);
  } catch (const EKvErro&) {
    // A document the validator refuses leaves the one the beneficiary had.
  }
  c.CodigoCedente = Codigo;
  c.Nome = NomeEmpresa;
  // SetAgencia and SetConta stand outside the try: a number wider than the bank allows still stops
  // the reading.
  c.SetAgencia(Agencia);
  c.AgenciaDigito = QStringLiteral("0");
  c.SetConta(Conta);
  c.ContaDigito = DigitoConta;
}

// Reads a CNAB 400 return whose first line is the header and whose last is the trailer, as
// lerLinhas has checked. The header and the first detail settle who the beneficiary is, and after
// that each detail of kind 1 becomes a title.
void TKvBancoClass::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  // This compares with Numero alone, although lerLinhas also lets the correspondent bank's number
  // through.
  if (header.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);

  const QString codigoEmpresa = header.Aparado(27, 20);
  const QString nomeEmpresa = header.Aparado(47, 30);
  b.NumeroArquivo = int(header.Inteiro(109, 5, 0));
  // A date of zeros is skipped here and in the dates below, leaving the field as it was instead of
  // converting an impossible date.
  if (header.Inteiro(95, 6, 0) > 0) b.DataArquivo = header.Data(95, 6, ano);
  if (header.Inteiro(380, 6, 0) > 0) b.DataCreditoLanc = header.Data(380, 6, ano);

  // The header does not carry the branch and account, so they come from the second line. value()
  // gives an empty string where at() would fail on a missing line.
  const TLinhaRetorno primeira(Linhas.value(1), arquivo, 2);
  const QString agencia = primeira.Aparado(26, TamanhoAgencia);
  const int tamanhoConta = DefineTamanhoContaRemessa();
  const QString conta = primeira.Aparado(30, tamanhoConta);
  // The account digit sits right after an account whose width depends on the bank. With a width of
  // 7 the account is 30 to 36 and its digit is at 37.
  const QString digitoConta = primeira.Texto(30 + tamanhoConta, 1);
  const qint64 tipoInscricao = primeira.Inteiro(2, 2, 0);
  // Kind 11 is a person, whose 11 digits are right-aligned in the 14 positions of the field: both
  // readings end at 17, starting at 7 for a person and at 4 otherwise.
  const QString documento = tipoInscricao == 11 ? primeira.Texto(7, 11) : primeira.Texto(4, 14);
  // The first detail names the beneficiary by his branch and account, the account's
  // digit in a place of its own, beside the header's company code.
  b.NomeiaContaRetorno(agencia, conta, digitoConta);

  ValidarDadosRetorno(agencia, conta, false, QString());
  // The company code is compared at the 20 positions of the field, so a configured "4567" is
  // filled with zeros on the left first. When the beneficiary is taken from the file there is
  // nothing to compare and the test is skipped.
  if (!b.LeCedenteRetorno && codigoEmpresa != PreencheEsquerda(c.CodigoCedente, 20))
    throw EKvBoletoRecusa(QStringLiteral("Código da Empresa do arquivo inválido"));
  // Has to come before AssumeCedenteRetorno400, which validates the document according to this
  // kind.
  c.TipoInscricao = tipoInscricao == 11 ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) AssumeCedenteRetorno400(documento, codigoEmpresa, nomeEmpresa, agencia, conta, digitoConta);

  b.ListadeBoletos.Clear();
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    // The title enters the list before its fields are read, so that a field refused below marks
    // this title: RecusaLinha works on the last one in the list.
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    QString codigo = l.Texto(109, 2);
    // A blank code is shown as "00", and the number read next has 0 as its fallback.
    if (codigo == u"  ") codigo = QStringLiteral("00");
    // A code that is no number ("O6", "+6") refuses the line, never reads as 0 or 6.
    const int ocorrencia = int(l.Inteiro(109, 2, 0));
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    // The text of the code is kept beside the type because CodigoBanco and Descricao prefer it to
    // a conversion back from the type.
    t->OcorrenciaOriginal.CodigoLido = codigo;
    const TKvTipoOcorrencia tipo = t->OcorrenciaOriginal.Tipo;
    // Occurrence 19 carries a single letter at position 295 in place of the five numeric reasons.
    // Any text but "A" is described as "D - Desprezado".
    if (ocorrencia == 19) {
      const QString r = l.Texto(295, 1);
      t->MotivoRejeicaoComando.append(r);
      t->DescricaoMotivoRejeicaoComando.append(r == u"A" ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
    } else {
      for (int m = 0; m < 5; ++m) {
        // Five reasons of two positions each run from 319 to 328; the third, m = 2, starts at 323.
        const int de = 319 + 2 * m;
        QString motivo = l.Texto(de, 2);
        int codigoMotivo = 0;
        if (motivo == u"  ")
          motivo = QStringLiteral("00");
        else
          codigoMotivo = int(l.InteiroEstrito(de, 2, QStringLiteral("o motivo de rejeição")));
        // For these occurrences the first reason is recorded even when it is zero, with the bank's
        // description for code 0. For the others a zero first reason becomes "Sem Motivo" and
        // later zeros are dropped, so the two lists grow together and hold at least one entry.
        const bool sempre = m == 0 && (ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 ||
                                       ocorrencia == 15 || ocorrencia == 17);
        if (sempre || codigoMotivo != 0) {
          t->MotivoRejeicaoComando.append(motivo);
          t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, codigoMotivo));
        } else if (m == 0) {
          t->MotivoRejeicaoComando.append(QStringLiteral("00"));
          t->DescricaoMotivoRejeicaoComando.append(QStringLiteral("Sem Motivo"));
        }
      }
    }
    if (l.Inteiro(111, 6, 0) > 0) t->DataOcorrencia = l.Data(111, 6, ano);
    // Goes through the setter, which also recomputes the protest and negative-listing terms from
    // the due date.
    if (l.Inteiro(147, 6, 0) > 0) t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorPago = t->ValorRecebido;
    t->SetNossoNumero(DefineNossoNumeroRetorno(l.Linha()));
    t->SetCarteira(l.Texto(DefinePosicaoCarteiraRetorno(), 3));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    t->Liquidacao.Banco = int(l.Inteiro(166, 3, -1));
    t->Liquidacao.Agencia = l.Texto(169, 4);
    t->Liquidacao.Origem.clear();
    if (l.Inteiro(296, 6, 0) > 0) t->DataCredito = l.Data(296, 6, ano);
  }
}

// Reads a CNAB 240 return in which one title is spread over two lines: segment T creates it and
// segment U, further down, completes it. The pairing is not verified here; lerLinhas does that
// after this method returns.
void TKvBancoClass::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  if (header.Inteiro(1, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);

  b.DataArquivo = header.Data(144, 8, ano);
  b.NumeroArquivo = int(header.Inteiro(158, 6, 0));
  const QString nomeEmpresa = header.Aparado(73, 30);
  const QString documento = SoDigitos(header.Texto(19, 14));
  const QString convenio = header.Aparado(33, 20);
  // A header without the beneficiary's code names him by his branch and account, the
  // account's digit in a place of its own.
  if (DefineCodigoBeneficiarioHeader().isEmpty())
    b.NomeiaContaRetorno(header.Aparado(53, 5), header.Aparado(59, 12), header.Aparado(71, 1));
  ValidarDadosRetorno(QString(), QString(), false, documento);
  if (b.LeCedenteRetorno) {
    c.Nome = nomeEmpresa;
    // The kind first: the document is validated as the kind it is.
    c.TipoInscricao = header.Texto(18, 1) == u"1" ? pFisica : pJuridica;
    // Not wrapped in a try, unlike the CNAB 400 reader: a document the validator refuses ends the
    // reading, and lerLinhas then empties the list.
    c.SetCNPJCPF(documento);
    c.Convenio = convenio;
    c.SetAgencia(header.Aparado(53, 5));
    c.AgenciaDigito = header.Aparado(58, 1);
    // The 14 positions from 59 are either one beneficiary code or 12 of account and a digit,
    // chosen by the same question GerarRegistroHeader240 asks when it writes them.
    if (!DefineCodigoBeneficiarioHeader().isEmpty()) {
      c.CodigoCedente = header.Aparado(59, 14);
    } else {
      c.SetConta(header.Aparado(59, 12));
      c.ContaDigito = header.Aparado(71, 1);
    }
  }

  b.ListadeBoletos.Clear();
  // Holds the title of the last segment T. While it is null, a segment U has nothing to complete
  // and is passed over.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (l.Texto(8, 1) != u"3") continue;
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") {
      t = b.CriarTituloNaLista();
      t->SeuNumero = l.Texto(106, 25);
      t->NumeroDocumento = l.Texto(59, TamanhoNumeroDocumento);
      // The wallet is set before the own number because SetNossoNumero hands it to the bank when
      // asking for the maximum width.
      t->SetCarteira(l.Texto(DefinePosicaoCarteiraRetorno(), TamanhoCarteira));
      switch (l.InteiroEstrito(58, 1, QStringLiteral("a característica do título"))) {
        case 1: t->CaracTitulo = tcSimples; break;
        case 2: t->CaracTitulo = tcVinculada; break;
        case 3: t->CaracTitulo = tcCaucionada; break;
        case 4: t->CaracTitulo = tcDescontada; break;
        case 5: t->CaracTitulo = tcVendor; break;
        // Any other number leaves the kind the title took from the beneficiary when it was
        // created.
        default: break;
      }
      if (l.Texto(74, 8) != u"00000000") t->SetVencimento(l.Data(74, 8, ano));
      t->SetValorDocumento(l.Valor(82, 15));
      t->SetNossoNumero(DefineNossoNumeroRetorno(l.Linha()));
      t->ValorDespesaCobranca = l.Valor(199, 15);
      const QString codigo = l.Texto(16, 2);
      t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.CodigoLido = codigo;
      for (int m = 0; m < 5; ++m) {
        const QString motivo = l.Texto(214 + 2 * m, 2);
        // Blank and zero reasons are left out, so a title without reasons keeps empty lists here,
        // whereas the CNAB 400 reader would add "Sem Motivo".
        if (motivo.trimmed().isEmpty() || motivo == u"00") continue;
        qint64 n = 0;
        t->MotivoRejeicaoComando.append(motivo);
        // A reason with letters has no numeric code to look up and keeps its text: "A5" becomes
        // "A5 - Outros Motivos".
        t->DescricaoMotivoRejeicaoComando.append(
            LeDigitos(motivo, n) ? CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, int(n))
                                 : motivo + QStringLiteral(" - Outros Motivos"));
      }
    } else if (segmento == u"U" && t) {
      // The amounts and dates of segment U go into the title left by the last segment T. The
      // amount received is at 78 to 92, the same field lerLinhas quotes when it names a U without
      // its T.
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorIOF = l.Valor(63, 15);
      t->ValorRecebido = l.Valor(78, 15);
      t->ValorOutrasDespesas = l.Valor(108, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
      if (l.Texto(138, 8) != u"00000000") t->DataOcorrencia = l.Data(138, 8, ano);
      if (l.Texto(146, 8) != u"00000000") t->DataCredito = l.Data(146, 8, ano);
    }
  }
}

}  // namespace kvboleto
