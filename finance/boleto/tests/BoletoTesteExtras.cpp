/*
 * Checks a bank's class against the Python reference from several sides: slips, remittances,
 * returns and refusals. The data object drives each check: it is loaded into a component and also
 * passed to the script, and the two results are compared field by field. Remittances go from the
 * component to the script, which judges the file; returns go the other way, written by the script
 * and read by the component. Files pass through temporary folders that last only as long as the
 * function using them. The refusal checks change a valid case and look for a piece of the expected
 * error message.
 */
#include "BoletoTesteExtras.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoletoTexto.h"

namespace kvboleto::teste {

// Turns a kind's name from the data into its value, the reverse of NomeTipoOcorrencia.
TKvTipoOcorrencia TipoDeNome(const QString& Nome) {
  // The second family's names for ordinals the enumeration names otherwise.
  static const std::pair<const char*, TKvTipoOcorrencia> familia[] = {
      {"oc14::toRemessaAlterarSeuNumero", oc14::toRemessaAlterarSeuNumero},
      {"oc14::toRemessaAlterarOutrosDados", oc14::toRemessaAlterarOutrosDados},
      {"oc14::toRetornoAlteracaoOutrosDadosRejeitada", oc14::toRetornoAlteracaoOutrosDadosRejeitada}};
  // These names are tried first because NomeTipoOcorrencia gives a different name for their
  // ordinals, so the search below would not find them.
  for (const auto& [nome, tipo] : familia)
    if (Nome == QLatin1String(nome)) return tipo;
  for (int i = 0; i < QtdTiposOcorrencia; ++i)
    if (Nome == QLatin1String(NomeTipoOcorrencia(TKvTipoOcorrencia(i)))) return TKvTipoOcorrencia(i);
  // An unknown name, such as a misspelled one in the data, is not reported; it ends up as no kind.
  return toTipoOcorrenciaNenhum;
}

// Builds the data of a named case by laying its differences over the common data. A name that is
// not there changes nothing, so the common data comes back without its cases.
QJsonObject Caso(const QJsonObject& Dados, const QString& Nome) {
  QJsonObject d = Dados;
  const QJsonObject c = Dados.value(u"casos").toObject().value(Nome).toObject();
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (it.key() == u"cedente") {
      QJsonObject ced = d.value(u"cedente").toObject();
      const QJsonObject novo = it.value().toObject();
      // The beneficiary is merged key by key: a case that gives only a convenio keeps the common
      // name, branch and account.
      for (auto k = novo.begin(); k != novo.end(); ++k) ced[k.key()] = k.value();
      d[QStringLiteral("cedente")] = ced;
    } else if (it.key() == u"titulos_extra") {
      // Extra titles go after the common ones, whose positions therefore stay the same. A case
      // that gives titulos instead replaces the whole list.
      QJsonArray titulos = d.value(u"titulos").toArray();
      for (const auto& t : it.value().toArray()) titulos.append(t);
      d[QStringLiteral("titulos")] = titulos;
    } else {
      d[it.key()] = it.value();
    }
  }
  // The result describes a single case, so the list of cases is not carried along to the script.
  d.remove(QStringLiteral("casos"));
  return d;
}

// Sets what PreencheTitulo leaves out and is meant to run after it, since the protest date is read
// back from the title further down.
void PreencheExtras(TKvTitulo& T, const QJsonObject& J) {
  T.Instrucao1 = J.value(u"instrucao1").toString();
  T.Instrucao2 = J.value(u"instrucao2").toString();
  T.Instrucao3 = J.value(u"instrucao3").toString();
  // Assigned only when given, so that the title's default kind of document survives;
  // ConfereRemessa expects DM in that case.
  if (J.contains(u"especie")) T.EspecieDoc = J.value(u"especie").toString();
  T.DataBaixa = Data(J.value(u"data_baixa").toString());
  T.DataLimitePagto = Data(J.value(u"data_limite").toString());
  T.DataMoraJuros = Data(J.value(u"data_juros").toString());
  T.DataMulta = Data(J.value(u"data_multa").toString());
  T.MultaValorFixo = J.value(u"multa_fixa").toBool();
  T.ValorIOF = Valor(J.value(u"iof").toString());
  T.ValorDescontoAntDia = Valor(J.value(u"desconto_dia").toString());
  T.ValorDesconto2 = Valor(J.value(u"desconto2").toString());
  T.DataDesconto2 = Data(J.value(u"data_desconto2").toString());
  T.ValorDesconto3 = Valor(J.value(u"desconto3").toString());
  T.DataDesconto3 = Data(J.value(u"data_desconto3").toString());
  // Any other text leaves the title's own type of discount in place.
  if (J.value(u"tipo_desconto").toString() == u"percentual") T.TipoDesconto = tdPercentualAteData;
  T.DiasDeNegativacao = J.value(u"dias_negativacao").toInt();
  // Skipped when absent, because a missing number would read as 0 and be passed to the setter.
  if (J.contains(u"parcela")) T.SetParcela(J.value(u"parcela").toInt());
  if (J.value(u"envio").toString() == u"banco") T.EnvioBoleto = ebBanco;
  // An absent or unknown text matches none of the four and leaves the title's code unchanged.
  const QString negativacao = J.value(u"codigo_negativacao").toString();
  if (negativacao == u"protestar_corridos") T.CodigoNegativacao = cnProtestarCorrido;
  if (negativacao == u"protestar_uteis") T.CodigoNegativacao = cnProtestarUteis;
  if (negativacao == u"nao_protestar") T.CodigoNegativacao = cnNaoProtestar;
  if (negativacao == u"negativar") T.CodigoNegativacao = cnNegativar;
  if (J.value(u"dias_uteis").toBool()) {
    // The protest counted in working days: the date set again under the new count.
    const TDateTime protesto = T.DataProtesto();
    T.TipoDiasProtesto = diUteis;
    // The date is cleared first so that setting the same date again counts as a change and is
    // worked out under working days.
    T.SetDataProtesto(0);
    T.SetDataProtesto(protesto);
  }
  T.Sacado.Email = J.value(u"sacado").toObject().value(u"email").toString();
  // The kind is replaced only when the data names one, since TipoDeNome would turn a missing name
  // into no kind.
  if (J.contains(u"ocorrencia")) T.OcorrenciaOriginal.Tipo = TipoDeNome(J.value(u"ocorrencia").toString());
  if (J.contains(u"codigo_mora")) T.SetCodigoMoraJuros(J.value(u"codigo_mora").toString());
  if (J.value(u"carac").toString() == u"vinculada") T.CaracTitulo = tcVinculada;
  // The invoices of a title, under either name the references use.
  for (const auto* chave : {u"notas", u"nfes"})
    for (const auto& n : J.value(QString::fromUtf16(chave)).toArray()) {
      // A new object for each invoice, handed over to the title's list; nothing here keeps or
      // deletes it.
      auto* nf = new TKvDadosNFe;
      const QJsonObject o = n.toObject();
      nf->NumNFe = o.value(u"numero").toString();
      nf->ValorNFe = Valor(o.value(u"valor").toString());
      nf->EmissaoNFe = Data(o.value(u"emissao").toString());
      nf->ChaveNFe = o.value(u"chave").toString();
      T.ListaDadosNFe.Add(nf);
    }
}

// Loads the same data as Carrega with the rest of the beneficiary and of the titles, and it is
// what the checks below start from.
void CarregaCompleto(TKvBoleto& B, TKvTipoCobranca Tipo, const QJsonObject& D, bool Titulos) {
  // Carrega is told to leave the titles out because they are created below, where each gets both
  // fillings; otherwise they would be in the list twice.
  Carrega(B, Tipo, D, false);
  const QJsonObject c = D.value(u"cedente").toObject();
  B.Cedente.Convenio = c.value(u"convenio").toString();
  B.Cedente.Modalidade = c.value(u"modalidade").toString();
  B.Cedente.CodigoTransmissao = c.value(u"codigo_transmissao").toString();
  B.Cedente.Operacao = c.value(u"operacao").toString();
  // Each value has its own text, and one not listed here leaves the component's default, as with
  // carac below.
  const QString respon = c.value(u"respon").toString();
  if (respon == u"banco_emite") B.Cedente.ResponEmissao = tbBancoEmite;
  if (respon == u"banco_reemite") B.Cedente.ResponEmissao = tbBancoReemite;
  if (respon == u"banco_nao_reemite") B.Cedente.ResponEmissao = tbBancoNaoReemite;
  const QString carac = c.value(u"carac").toString();
  if (carac == u"vinculada") B.Cedente.CaracTitulo = tcVinculada;
  if (carac == u"descontada") B.Cedente.CaracTitulo = tcDescontada;
  if (carac == u"vendor") B.Cedente.CaracTitulo = tcVendor;
  if (c.value(u"tipo_carteira").toString() == u"eletronica") B.Cedente.TipoCarteira = tctEletronica;
  // The layout versions are set only when the data has them, after Carrega has chosen the bank, so
  // a bank keeps its own versions otherwise.
  if (D.contains(u"versao")) B.Banco().SetLayoutVersaoArquivo(D.value(u"versao").toInt());
  if (D.contains(u"versao_lote")) B.Banco().SetLayoutVersaoLote(D.value(u"versao_lote").toInt());
  B.Homologacao = D.value(u"homologacao").toBool();
  if (!Titulos) return;
  for (const auto& t : D.value(u"titulos").toArray()) {
    TKvTitulo& titulo = *B.CriarTituloNaLista();
    PreencheTitulo(titulo, t.toObject());
    PreencheExtras(titulo, t.toObject());
  }
}

// Gives a natural person's document to payers that are neither fisica nor juridica. The object is
// taken by value, so the caller's data is not changed.
QJsonObject PagadoresComDocumento(QJsonObject Dados) {
  QJsonArray titulos = Dados.value(u"titulos").toArray();
  for (qsizetype i = 0; i < titulos.size(); ++i) {
    QJsonObject t = titulos[i].toObject();
    QJsonObject s = t.value(u"sacado").toObject();
    const QString pessoa = s.value(u"pessoa").toString();
    if (pessoa == u"fisica" || pessoa == u"juridica") continue;
    s[QStringLiteral("pessoa")] = QStringLiteral("fisica");
    s[QStringLiteral("cnpjcpf")] = QStringLiteral("111.444.777-35");
    t[QStringLiteral("sacado")] = s;
    // Values taken out of a JSON array are copies, so the changed title has to be put back in its
    // place, and the array back in the object after the loop.
    titulos[i] = t;
  }
  Dados[QStringLiteral("titulos")] = titulos;
  return Dados;
}

// Returns the path, which is valid only while the caller's folder exists. The file is flushed and
// closed when f goes out of scope, so a script started afterwards finds it complete.
QString GravaJson(const QTemporaryDir& Pasta, const QString& Nome, const QJsonObject& Dados) {
  const QString caminho = Pasta.filePath(Nome);
  QFile f(caminho);
  f.open(QIODevice::WriteOnly);
  f.write(QJsonDocument(Dados).toJson());
  return caminho;
}

// Compares titles by position, so the reader has to keep the order of the file.
void ConfereTitulosLidos(const TKvBoleto& B, const QJsonArray& Esperado) {
  // A different count stops here, before the loop could index past the end of the shorter list.
  // The assertion leaves only this function, not the test that called it.
  ASSERT_EQ(B.ListadeBoletos.Count(), Esperado.size());
  for (int i = 0; i < Esperado.size(); ++i) {
    const QJsonObject e = Esperado[i].toObject();
    const TKvTitulo& t = *B.ListadeBoletos[i];
    // Names the bank's occurrence code in any failure below, since many titles go through the same
    // lines.
    SCOPED_TRACE("código " + e.value(u"codigo").toString().toStdString());
    // The kind by name, or by its ordinal where the reference gives the number; a
    // reference that leaves the kind out has it checked by the bank's own tables.
    if (e.value(u"tipo").isDouble()) {
      EXPECT_EQ(int(t.OcorrenciaOriginal.Tipo), e.value(u"tipo").toInt());
    } else if (e.contains(u"tipo")) {
      EXPECT_STREQ(NomeTipoOcorrencia(t.OcorrenciaOriginal.Tipo), e.value(u"tipo").toString().toLatin1().constData());
    }
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco().toStdString(), e.value(u"codigo").toString().toStdString());
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao().toStdString(), e.value(u"descricao").toString().toStdString());
    QStringList motivos, descricoes;
    for (const auto& m : e.value(u"motivos").toArray()) motivos << m.toString();
    for (const auto& m : e.value(u"descricoes").toArray()) descricoes << m.toString();
    // The reasons are joined into one text, so a difference in number, order or content shows in a
    // single failure.
    EXPECT_EQ(t.MotivoRejeicaoComando.join(u'|').toStdString(), motivos.join(u'|').toStdString());
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.join(u'|').toStdString(), descricoes.join(u'|').toStdString());
    qint64 numero = -1;
    LeInteiro(t.NossoNumero(), numero);
    // Compared as numbers, so leading zeros do not matter: 00012 equals 12.
    EXPECT_EQ(numero, e.value(u"nosso_numero").toInteger());
    // Both amounts are compared through bruto, with the expected text converted by the same
    // function that loads the data.
    EXPECT_EQ(t.ValorDocumento().bruto(), Valor(e.value(u"valor").toString()).bruto());
    EXPECT_EQ(t.ValorRecebido.bruto(), Valor(e.value(u"pago").toString()).bruto());
    // An expected date left empty becomes 0, so it requires the title to have no due date.
    EXPECT_EQ(t.Vencimento(), Data(e.value(u"vencimento").toString()));
    // The reader may keep the padding of the fixed-width field; only the text itself counts.
    EXPECT_EQ(t.NumeroDocumento.trimmed(), e.value(u"documento").toString());
    // An absent key reads as false, so the reference has to mark the kinds that are payments.
    EXPECT_EQ(TipoOcorrenciaPagamento(t.OcorrenciaOriginal.Tipo), e.value(u"pagamento").toBool());
    EXPECT_EQ(t.CodigoLiquidacao.toStdString(), e.value(u"liquidacao").toString().toStdString());
  }
}

// Makes a slip case for ConfereBoletos from plain literals. None of them may be null; an empty
// Convenio means that the beneficiary's own is used.
QJsonObject CasoDeBoleto(const char* Convenio, const char* Carteira, const char* Nosso, const char* Vencimento,
                         const char* Valor) {
  QJsonObject b{{QStringLiteral("carteira"), QString::fromLatin1(Carteira)},
                {QStringLiteral("nosso_numero"), QString::fromLatin1(Nosso)},
                {QStringLiteral("vencimento"), QString::fromLatin1(Vencimento)},
                {QStringLiteral("valor"), QString::fromLatin1(Valor)}};
  // Left out rather than stored empty, because ConfereBoletos replaces the beneficiary's agreement
  // whenever the key exists.
  if (*Convenio) b[QStringLiteral("convenio")] = QString::fromLatin1(Convenio);
  return b;
}

// Sends the slips to the script in one run and then rebuilds each in a component of its own,
// comparing barcode, typed line, check digit and printed number.
void ConfereBoletos(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& D, const QJsonArray& Boletos) {
  QJsonObject entrada;
  entrada[QStringLiteral("cedente")] = D.value(u"cedente");
  entrada[QStringLiteral("titulos")] = Boletos;
  // Passed on for the script; the component does not use it here.
  entrada[QStringLiteral("api")] = D.value(u"api");
  for (const char* chave : {"versao", "versao_lote"})
    if (D.contains(QLatin1String(chave))) entrada[QLatin1String(chave)] = D.value(QLatin1String(chave));
  int codigo = 0;
  const QByteArray saida = Referencia({Modulo, QStringLiteral("boletos")}, QJsonDocument(entrada).toJson(), &codigo);
  // The script's output is the failure message, so its traceback can be read in the test's log.
  ASSERT_EQ(codigo, 0) << saida.toStdString();
  const QJsonArray esperado = QJsonDocument::fromJson(saida).array();
  // The results are matched by index below, so there has to be one for each slip.
  ASSERT_EQ(esperado.size(), Boletos.size());
  for (int i = 0; i < Boletos.size(); ++i) {
    const QJsonObject b = Boletos[i].toObject();
    SCOPED_TRACE(QJsonDocument(b).toJson(QJsonDocument::Compact).toStdString());
    TKvBoleto boleto;
    // Loaded without titles, so the slip created below is the only one and a change of convenio
    // for one slip does not reach the next.
    CarregaCompleto(boleto, Tipo, D, false);
    if (b.contains(u"convenio")) boleto.Cedente.Convenio = b.value(u"convenio").toString();
    if (b.contains(u"modalidade")) boleto.Cedente.Modalidade = b.value(u"modalidade").toString();
    TKvTitulo& t = *boleto.CriarTituloNaLista();
    PreencheTitulo(t, b);
    PreencheExtras(t, b);
    const QJsonObject e = esperado[i].toObject();
    // An exception becomes text here and is reported as a failure of this slip, and the loop goes
    // on to the next.
    const QString erro = MensagemDe([&] {
      const QString barras = boleto.Banco().MontarCodigoBarras(t);
      EXPECT_EQ(barras.toStdString(), e.value(u"barras").toString().toStdString());
      // The line is made from the component's own barcode, so an error in the barcode shows in
      // both comparisons.
      EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel(barras, t).toStdString(), e.value(u"linha").toString().toStdString());
      EXPECT_EQ(boleto.Banco().BancoClass().CalcularDigitoVerificador(t).toStdString(),
                e.value(u"dv").toString().toStdString());
      EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t).toStdString(), e.value(u"impresso").toString().toStdString());
    });
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // This is the reference's verdict on its own line; it covers the component's line through the
    // equality checked above.
    EXPECT_TRUE(e.value(u"valida").toBool()) << "linha recusada pela regra publicada";
  }
}

// Tests one remittance in three ways: against a second build, against the golden file and by the
// script reading it with the data it was made from.
void ConfereRemessa(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& D, TKvLayoutRemessa Layout,
                    const QString& NomeGolden) {
  SCOPED_TRACE(NomeGolden.toStdString());
  QTemporaryDir pasta;
  TKvBoleto boleto;
  CarregaCompleto(boleto, Tipo, D);
  boleto.LayoutRemessa = Layout;
  QByteArray bytes;
  const QString erro = MensagemDe([&] { bytes = boleto.MontarRemessa(D.value(u"remessa").toInt()); });
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  // Building again has to give the same bytes, so writing must not leave anything in the titles
  // that alters the next file.
  EXPECT_EQ(boleto.MontarRemessa(D.value(u"remessa").toInt()), bytes);
  // With KV_ATUALIZA_GOLDEN set, Golden stores these bytes first, so this line then passes by
  // construction.
  EXPECT_EQ(Golden(NomeGolden, bytes), bytes) << "golden " << NomeGolden.toStdString();
  // The writers' codes are the record's: the titles keep what they had, but the
  // instructions of a bank whose detail stores the ones it wrote in the slip
  // ("instrucao1_apos", "instrucao2_apos" of the data).
  for (int i = 0; i < boleto.ListadeBoletos.Count(); ++i) {
    const TKvTitulo& t = *boleto.ListadeBoletos[i];
    const QJsonObject j = D.value(u"titulos").toArray().at(i).toObject();
    EXPECT_EQ(t.EspecieDoc, j.contains(u"especie") ? j.value(u"especie").toString() : QStringLiteral("DM"));
    // The expected text is instrucao1_apos when the data has it and otherwise the instruction the
    // title was given, which must have stayed as it was.
    EXPECT_EQ(t.Instrucao1, j.value(u"instrucao1_apos").toString(j.value(u"instrucao1").toString()));
    EXPECT_EQ(t.Instrucao2, j.value(u"instrucao2_apos").toString(j.value(u"instrucao2").toString()));
    EXPECT_EQ(t.CodigoMoraJuros(), j.value(u"codigo_mora").toString());
  }
  const QString arquivo = pasta.filePath(QStringLiteral("remessa.rem"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // Closed before the script runs, so that it reads the whole file and not what has been flushed
  // so far.
  f.close();
  int codigo = 0;
  // The script receives the layout, the file and the data, and answers through its exit code; its
  // output explains a failure.
  const QByteArray saida = Referencia({Modulo, QStringLiteral("confere"),
                                       Layout == c240 ? QStringLiteral("240") : QStringLiteral("400"), arquivo,
                                       GravaJson(pasta, QStringLiteral("dados.json"), D)},
                                      {}, &codigo);
  EXPECT_EQ(codigo, 0) << saida.toStdString();
}

// Reads the script's return twice: with the beneficiary already configured, and with the component
// taking the bank and the beneficiary from the file.
void ConfereRetorno(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& D, const char* Layout) {
  for (const bool leCedente : {false, true}) {
    SCOPED_TRACE(std::string(Layout) + (leCedente ? " lendo o cedente" : ""));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
    int codigo = 0;
    // The script writes the file at the given path and prints what it expects to be read from it,
    // which is parsed at the end.
    const QByteArray saida = Referencia({Modulo, QStringLiteral("retorno"), QString::fromLatin1(Layout), arquivo,
                                         GravaJson(pasta, QStringLiteral("dados.json"), D)},
                                        {}, &codigo);
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    TKvBoleto boleto;
    const QJsonObject ced = D.value(u"cedente").toObject();
    if (leCedente) {
      // Another bank's class and nobody: the file chooses both.
      boleto.Banco().SetTipoCobranca(cobUnicredRS);
      boleto.LeCedenteRetorno = true;
      const TDateTime agora = Data(D.value(u"agora").toString());
      boleto.Relogio = [agora] { return agora; };
      // Banco da Amazônia chooses its CNAB 400 reader by the agreement configured.
      if (Tipo == cobBancoDaAmazonia) {
        // For this bank the class and the agreement are set beforehand, so this pass shows only
        // that the other fields come from the file.
        boleto.Banco().SetTipoCobranca(Tipo);
        boleto.Cedente.Convenio = ced.value(u"convenio").toString();
      }
    } else {
      CarregaCompleto(boleto, Tipo, D, false);
    }
    // The folder has to last until LerRetorno has read the file, which is why it is declared in
    // the loop body and not in an inner block.
    boleto.NomeArqRetorno = arquivo;
    const QString erro = MensagemDe([&] { boleto.LerRetorno(); });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // In the pass that trusts the file this shows that the reader changed the class from the one
    // set above.
    EXPECT_EQ(boleto.Banco().TipoCobranca(), Tipo);
    EXPECT_EQ(boleto.NumeroArquivo, D.value(u"arquivo").toInt());
    if (leCedente) {
      // The file's beneficiary: name, branch and account (and the document of a 240 file).
      EXPECT_EQ(boleto.Cedente.Nome, ced.value(u"nome").toString());
      // Branch and account are compared as numbers, so masks, punctuation and leading zeros do not
      // count: 0101 equals 101.
      EXPECT_EQ(SoDigitos(boleto.Cedente.Agencia()).toInt(), ced.value(u"agencia").toString().toInt());
      EXPECT_EQ(SoDigitos(boleto.Cedente.Conta()).toLongLong(), ced.value(u"conta").toString().toLongLong());
      if (ced.contains(u"convenio")) {
        EXPECT_EQ(boleto.Cedente.Convenio, ced.value(u"convenio").toString());
      }
    }
    if (!leCedente || QLatin1String(Layout) == u"240") {
      // The expected document is fixed, so the data used with this function has to have this CNPJ
      // for its beneficiary.
      EXPECT_EQ(boleto.Cedente.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    }
    ConfereTitulosLidos(boleto, QJsonDocument::fromJson(saida).array());
  }
}

// Latin-1 gives one character for each byte, so a column of the record is the same position in the
// text. The empty piece after the last line break is dropped.
QStringList LinhasDe(const QByteArray& Bytes) {
  return QString::fromLatin1(Bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// A return the reference writes for the data, read with the beneficiary set and again
// taking the file's with the bank's class set beforehand (for a bank whose number
// alone does not tell its classes apart); each title as the reference says.
// `Cedente` checks what the layout takes over from the file.
void ConfereRetornoComCedente(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& D, const char* Layout,
                         const std::function<void(const TKvCedente&, const QJsonObject&)>& Cedente) {
  for (const bool leCedente : {false, true}) {
    SCOPED_TRACE(std::string(Layout) + (leCedente ? " lendo o cedente" : ""));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
    int codigo = 0;
    const QByteArray saida = Referencia({Modulo, QStringLiteral("retorno"), QString::fromLatin1(Layout), arquivo,
                                         GravaJson(pasta, QStringLiteral("dados.json"), D)},
                                        {}, &codigo);
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    TKvBoleto b;
    // The bank and its full setup are loaded in both passes; only the four fields below are then
    // spoiled.
    CarregaCompleto(b, Tipo, D, false);
    if (leCedente) {
      b.LeCedenteRetorno = true;
      // These values match nothing in the data, so what the callback finds right afterwards must
      // have come from the file.
      b.Cedente.Nome = QStringLiteral("Outro");
      b.Cedente.CodigoCedente = QStringLiteral("99999999");
      b.Cedente.SetAgencia(QStringLiteral("9999"));
      b.Cedente.SetConta(QStringLiteral("99"));
    }
    b.NomeArqRetorno = arquivo;
    const QString erro = MensagemDe([&] { b.LerRetorno(); });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // The class was set beforehand, so this checks that reading the file did not replace it with
    // another class of the same bank number.
    EXPECT_EQ(b.Banco().TipoCobranca(), Tipo);
    EXPECT_EQ(b.NumeroArquivo, D.value(u"arquivo").toInt());
    // The caller decides which fields to compare because layouts differ in what they carry; it
    // runs only in the pass that reads the beneficiary.
    if (leCedente) Cedente(b.Cedente, D.value(u"cedente").toObject());
    ConfereTitulosLidos(b, QJsonDocument::fromJson(saida).array());
  }
}

// The lines of the reference's return for the data, in the layout.
QStringList RetornoDaReferencia(const QString& Modulo, const QJsonObject& D, const char* Layout) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
  // The exit code is not asked for here; if the script writes no file, the list returned is empty.
  Referencia({Modulo, QStringLiteral("retorno"), QString::fromLatin1(Layout), arquivo,
              GravaJson(pasta, QStringLiteral("d.json"), D)});
  QFile f(arquivo);
  f.open(QIODevice::ReadOnly);
  return LinhasDe(f.readAll());
}

// The message of reading the lines with the component as `Prepara` leaves it.
QString MensagemDoRetorno(TKvBoleto& B, const QStringList& Linhas) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("r.ret"));
  QFile f(arquivo);
  f.open(QIODevice::WriteOnly);
  // Joining puts the break between lines only, so one more is added to end the last record.
  // Latin-1 writes a byte for each character and keeps the columns in place.
  f.write((Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  f.close();
  B.NomeArqRetorno = arquivo;
  // Empty text means that the file was accepted. The component keeps the path, but the file is
  // gone once this function returns, so it cannot be read a second time.
  return MensagemDe([&] { B.LerRetorno(); });
}


// Each case starts from data that works and spoils one thing, so the message found can be traced
// to that change.
void ConfereRecusas(TKvTipoCobranca Tipo, const QJsonObject& D, const std::vector<CasoRecusa>& Casos) {
  for (const CasoRecusa& c : Casos) {
    SCOPED_TRACE(c.nome);
    TKvBoleto b;
    CarregaCompleto(b, Tipo, D);
    b.LayoutRemessa = c.layout;
    // The cases work on the first title, so the data needs at least one.
    TKvTitulo& t = *b.ListadeBoletos[0];
    // Runs outside MensagemDe, so an exception thrown while preparing the case is not taken for
    // the refusal expected.
    c.prepara(b, t);
    const QString m = MensagemDe([&] {
      // Some refusals come when the barcode is built and others when the remittance is written;
      // the case says which to try.
      if (c.boleto)
        b.Banco().MontarCodigoBarras(t);
      else
        b.MontarRemessa(1);
    });
    // A part of the message is enough. If nothing was refused the text is empty and the check
    // fails, provided the case gives a message.
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << m.toStdString();
  }
}


// The counterpart of ConfereRecusas for reading: the return starts as the script wrote it, and the
// case alters its lines or the component.
void ConfereRetornosRecusados(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& D,
                              const std::vector<CasoRetornoRecusado>& Casos) {
  for (const CasoRetornoRecusado& c : Casos) {
    SCOPED_TRACE(c.nome);
    QStringList l = RetornoDaReferencia(Modulo, D, c.layout);
    TKvBoleto b;
    CarregaCompleto(b, Tipo, D, false);
    c.prepara(b, l);
    const QString m = MensagemDoRetorno(b, l);
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << m.toStdString();
    // A refusal has to leave the list empty, without the titles read before the fault was found.
    EXPECT_EQ(b.ListadeBoletos.Count(), 0);
  }
}

// Writes a CNAB 400 remittance and cuts out the field of the fine, so a test can compare the text
// for a fixed or a percentage fine on a chosen amount.
QString CampoDaMulta400(TKvTipoCobranca Tipo, const char* Modulo, bool Fixa, double Multa, const char* Quantia,
                        int De, int Tamanho) {
  TKvBoleto b;
  CarregaCompleto(b, Tipo, Dados(QString::fromLatin1(Modulo)));
  TKvTitulo& t = *b.ListadeBoletos[0];
  t.MultaValorFixo = Fixa;
  t.PercentualMulta = Multa;
  t.SetValorDocumento(Valor(QString::fromLatin1(Quantia)));
  b.LayoutRemessa = c400;
  return LinhasDe(b.MontarRemessa(1)).at(1).mid(De - 1, Tamanho);
}

}  // namespace kvboleto::teste
