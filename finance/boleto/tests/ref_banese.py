#!/usr/bin/env python3
"""The reference of Banese (047): the own-number digit (modulo 11 over the branch and the
number), the printed own number of its significant digits and digit, the free field
of branch, account, own number and bank with its two check digits (the first raised
on a first remainder of 1, and again while the second comes out 1), the CNAB 400
remittance and the CNAB 240 one (segments P, Q and R, the file header's test or
production mark) field by field, and returns in
both layouts with every occurrence code of the bank, segment W and codes it does not
list. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cents, centesimos, principal, saida_boleto
from ref_tipos14 import PAGAMENTOS, nome


def nosso(t):
    return z(int(digitos(t["nosso_numero"]) or 0), 9)


def dv_banese(ced, t):
    return str(calc(z(int(digitos(ced["agencia"])), 3) + nosso(t)[-8:], 2, 9, 0, 0)[2])


def impresso(ced, t):
    return z(int(str(int(nosso(t))) + dv_banese(ced, t)), 9)


def soma(base, pesos, reduz):
    s = 0
    for c, p in zip(base, pesos):
        v = int(c) * int(p)
        s += v - 9 if reduz and v > 9 else v
    return s


def campo_livre(ced, t):
    base = digitos(ced["agencia"]) + z(int(digitos(ced["conta"])), 8) + ced["conta_digito"] + impresso(ced, t) + "047"
    assert len(base) == 23, base
    r = soma(base, "21212121212121212121212", True) % 10
    d1 = 0 if r == 0 else 10 - r
    r = soma(base + str(d1), "765432765432765432765432", False) % 11
    if r != 1:
        # A first remainder of 10 gives 1 and is kept: only a remainder of 1 raises d1.
        return base + str(d1) + str(0 if r == 0 else 11 - r)
    while True:
        d1 = (d1 + 1) % 10
        r = soma(base + str(d1), "765432765432765432765432", False) % 11
        d2 = 0 if r == 0 else 1 if r == 1 else 11 - r
        if d2 != 1:
            return base + str(d1) + str(d2)


def primeira_passada(ced, t):
    """The remainder of the second digit's first pass (the tests look for a 1)."""
    base = campo_livre(ced, t)[:23]
    r = soma(base, "21212121212121212121212", True) % 10
    return soma(base + str(0 if r == 0 else 10 - r), "765432765432765432765432", False) % 11


def boleto_banese(ced, t):
    corpo = "047" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + campo_livre(ced, t)
    return saida_boleto(barras_de(corpo), dv_banese(ced, t), impresso(ced, t))


MOV400 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
          "toRemessaAlterarVencimento": "06", "toRemessaProtestar": "09"}
PESSOA400 = {"fisica": "01", "juridica": "02"}
ESPECIES240 = ["CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
               "RC", "FAT", "ND", "AP", "ME", "PC", "NF", "DD", "CPR"]


def dias(de, ate):
    return (datetime.date.fromisoformat(ate) - datetime.date.fromisoformat(de)).days


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    conta = z(int(digitos(ced["conta"])), 11)
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 37, conta), (38, 46, " " * 9),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "047"), (80, 87, "BANESE  "), (88, 94, " " * 7),
             (95, 100, data(agora, "ddmmyy")), (101, 394, " " * 294), (395, 400, "000001")]]
    banco = ced.get("respon") in ("banco_emite", "banco_reemite")
    for t in d["titulos"]:
        s, av = t["sacado"], t["sacado"].get("avalista") or {}
        venc, prot = t["vencimento"], t.get("data_protesto") or ""
        if prot > venc:
            inst = "P6" + z(dias(venc, prot), 2)
        else:
            inst = z(int(t.get("instrucao1") or 0), 2) + z(int(t.get("instrucao2") or 0), 2)
        multa = float(t.get("multa") or 0) > 0
        avk = "0" if not av.get("cnpjcpf") else {"fisica": "1", "juridica": "2"}.get(av.get("pessoa"), "9")
        dd = data(t["data_desconto"], "ddmmyy") if (t.get("data_desconto") or "") >= "2000-01-01" else "000000"
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, digitos(ced["cnpjcpf"]).ljust(14, "0")), (18, 28, conta),
            (29, 37, " " * 9), (38, 62, maiusculas(a(t.get("seu_numero"), 25))),
            (63, 72, z(int(nosso(t)), 8) + dv_banese(ced, t) + "0"), (73, 73, "1" if multa else "0"),
            (74, 82, z(centesimos(t.get("multa") or "0"), 9)), (83, 88, " " * 6), (89, 92, "0000"), (93, 93, avk),
            (94, 107, z(digitos(av.get("cnpjcpf")) or 0, 14)), (108, 108, str(int(t["carteira"]))),
            (109, 110, MOV400.get(t.get("ocorrencia"), "01")), (111, 120, maiusculas(a(t["documento"], 10))),
            (121, 126, data(venc, "ddmmyy")), (127, 129, "000"), (130, 139, z(centavos(t["valor"]), 10)),
            (140, 142, "047"), (143, 147, "00000" if banco else "00501"), (148, 149, "21" if banco else "01"),
            (150, 150, "A" if t.get("aceite") else "N"), (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 160, inst), (161, 161, "0" if cents(t, "juros") else "9"), (162, 173, z(cents(t, "juros"), 12)),
            (174, 179, dd), (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
            (206, 218, z(cents(t, "abatimento"), 13)), (219, 220, PESSOA400.get(s.get("pessoa"), "99")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(s.get("bairro"), 12))), (327, 334, a(digitos(s.get("cep")), 8)),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 391, maiusculas(a((t.get("mensagem") or [""])[0], 40))), (392, 394, "000"),
            (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def ra(t, n):
    return (t or "")[:n].rjust(n)


def registros_240(d):
    ced, agora, rem = d["cedente"], d["agora"], d["remessa"]
    cnpj, conv = digitos(ced["cnpjcpf"]), z(int(ced["convenio"]), 20)
    ag, ct = z(int(digitos(ced["agencia"])), 5), z(int(digitos(ced["conta"])), 12)
    agd, ctd = ced["agencia_digito"], ced["conta_digito"]
    marca = "REMESSA-TESTE" if d.get("homologacao") else "REMESSA-PRODUCAO"
    recs = [[(1, 3, "047"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 52, conv), (53, 57, ag), (58, 58, agd), (59, 70, ct), (71, 71, ctd), (72, 72, " "),
             (73, 102, a(ced["nome"], 30)), (103, 132, a("BANESE", 30)), (133, 142, " " * 10), (143, 143, "1"),
             (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")), (158, 163, z(rem, 6)),
             (164, 166, "101"), (167, 171, "00000"), (172, 191, " " * 20), (192, 211, ra(marca, 20)),
             (212, 240, " " * 29)],
            [(1, 3, "047"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "060"),
             (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, conv), (54, 58, ag), (59, 59, agd),
             (60, 71, ct), (72, 72, ctd), (73, 73, " "), (74, 103, ra(ced["nome"], 30)), (104, 183, " " * 80),
             (184, 191, z(rem, 8)), (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]]
    total = 0
    for k, t in enumerate(d["titulos"], 1):
        s, av = t["sacado"], t["sacado"].get("avalista") or {}
        venc, prot, baixa = t["vencimento"], t.get("data_protesto") or "", t.get("data_baixa") or ""
        ini = [(1, 3, "047"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(k, 5))]
        esp = (t.get("especie") or "DM").strip().upper()
        juros = cents(t, "juros") > 0
        mora = t.get("codigo_mora", "")
        cj = "1" if juros and not mora else (mora[:1] or "3")
        desconto = cents(t, "desconto") > 0
        protesto = bool(prot) and prot > venc  # the component counts its days from the due date
        seu = t.get("seu_numero") or t["documento"]
        recs.append(ini + [
            (14, 14, "P"), (15, 15, " "), (16, 17, "01"), (18, 22, ag), (23, 23, agd), (24, 35, ct), (36, 36, ctd),
            (37, 37, " "), (38, 57, z(int(nosso(t)), 20)), (58, 62, "11122"), (63, 77, a(t["documento"], 15)),
            (78, 85, data(venc, "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)), (101, 105, "00000"),
            (106, 106, " "), (107, 108, z(ESPECIES240.index(esp) + 1, 2) if esp in ESPECIES240 else "99"),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, cj), (119, 126, data(t.get("data_juros"), "ddmmyyyy") if juros else "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)), (142, 142, "1" if desconto else "0"),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if desconto else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, seu.rjust(25, "0")[:25]),
            (221, 221, "1" if protesto else "3"), (222, 223, z(dias(venc, prot) if protesto else 0, 2)),
            (224, 224, "2" if prot > venc and not baixa > venc else "1"),
            (225, 227, z(dias(venc, baixa), 3) if baixa > venc else "060"), (228, 229, "09"), (230, 239, "0" * 10),
            (240, 240, "1")])
        rua = s.get("logradouro", "") + " " + s.get("numero", "") + " " + s.get("complemento", "")
        recs.append(ini + [
            (14, 14, "Q"), (15, 15, " "), (16, 17, "01"), (18, 18, "2" if s.get("pessoa") == "juridica" else "1"),
            (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)), (34, 73, ra(s["nome"], 40)), (74, 113, ra(rua, 40)),
            (114, 128, ra(s.get("bairro"), 15)), (129, 136, z(int(digitos(s.get("cep")) or 0), 8)),
            (137, 151, ra(s.get("cidade"), 15)), (152, 153, ra(s.get("uf"), 2)),
            (154, 154, "0" if not av.get("nome") else "2" if av.get("pessoa") == "juridica" else "1"),
            (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)), (170, 209, ra(av.get("nome"), 40)),
            (210, 212, "000"), (213, 232, "0" * 20), (233, 240, " " * 8)])
        multa = float(t.get("multa") or 0) > 0
        if multa:
            dm = t.get("data_multa") or (datetime.date.fromisoformat(venc) + datetime.timedelta(days=1)).isoformat()
        recs.append(ini + [
            (14, 14, "R"), (15, 15, " "), (16, 17, "01"), (18, 18, "0"), (19, 41, "0" * 23), (42, 42, "0"),
            (43, 65, "0" * 23), (66, 66, ("1" if t.get("multa_fixa") else "2") if multa else "0"),
            (67, 74, data(dm, "ddmmyyyy") if multa else "0" * 8),
            (75, 89, z(centesimos(t["multa"]) if multa else 0, 15)), (90, 199, " " * 110), (200, 215, "0" * 16),
            (216, 216, "0"), (217, 228, "0" * 12), (229, 230, "  "), (231, 231, "0"), (232, 240, " " * 9)])
        total += centavos(t["valor"])
    n = len(d["titulos"])
    recs.append([(1, 3, "047"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(3 * n + 2, 6)),
                 (24, 29, z(n, 6)), (30, 46, z(total, 17)), (47, 115, "0" * 69), (116, 240, " " * 125)])
    recs.append([(1, 3, "047"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(3 * n + 4, 6)), (30, 35, "0" * 6), (36, 240, " " * 205)])
    return recs


# ---------------------------------------------------------------- returns

T240 = {29: "toRetornoOcorrenciasPagador", 33: "toRetornoAcertoDadosRateioCredito",
        34: "toRetornoCancelamentoDadosRateio", 35: "toRetornoDesagendamentoDebitoAutomatico"}
TCOMUM = {2: "toRetornoEntradaConfirmada", 3: "toRetornoEntradaRejeitada", 4: "toRetornoTransferenciaCarteiraEntrada",
          5: "toRetornoTransferenciaCarteiraBaixa", 6: "toRetornoLiquidacaoNormal",
          7: "toRetornoConfirmacaoRecebimentoInstrucaoDesconto",
          8: "toRetornoConfirmacaoRecebimentoCancelamentoDesconto", 9: "toRetornoBaixa",
          11: "toRetornoSerArquivoTitulosPendentes", 12: "toRetornoAbatimentoConcedido",
          13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado",
          17: "toRetornoLiquidacaoAposBaixaTituloNaoRegistrado", 19: "toRetornoConfirmacaoRecebimentoInstrucaoProtesto",
          20: "toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto",
          21: "toRetornoSolicitacaoSegundaInstrumentoProtesto",
          22: "toRetornoSegundaInstrumentoProtestoEmitidaCartorio", 23: "toRetornoEntradaTituloCartorio",
          24: "toRetornoRetiradaCartorioManutencaoCarteira", 25: "toRetornoProtestadoBaixado",
          26: "toRetornoInstrucaoRejeitada", 27: "toRetornoConfirmacaoAlteracaoDados", 28: "toRetornoDebitoTarifasCustas",
          30: "oc14::toRetornoAlteracaoOutrosDadosRejeitada", 40: "toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente",
          42: "toRetornoConfirmacaoPedidoAlteracaoOutrosDados", 43: "toRetornoConfirmacaoAlteracaoDadosSacadorAvalista",
          51: "toRetornoTituloDdaReconhecidoSacado", 52: "toRetornoTituloDdaNaoReconhecidoSacado",
          53: "toRetornoTituloDdaRecusadoCip", 98: "toRetornoInstrucaoProtestoProcessada", 99: "toRetornoRemessaRejeitada"}
D240 = {29: "29-Ocorrência do Sacado", 33: "33-Confirmação da Alteração dos Dados do Rateio de Crédito",
        34: "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito",
        35: "35-Confirmação do Cancelamento do Débito Automático Agendado"}
DCOMUM = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 4: "04-Transferência de Carteira - Entrada",
          5: "05-Transferencia Carteira - Baixa", 6: "06-Liquidação",
          7: "07-Confirmação do Recebimento da Instrução de Desconto",
          8: "08-Confirmação do Recebimento do Cancelamento do Desconto", 9: "09-Baixa",
          11: "11-Título em Carteira(Em Ser)", 12: "12-Confirmação do Recebimento de Instruções de Abatimento",
          13: "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento",
          14: "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento",
          17: "17-Liquidação após Baixa ou Liquidação de Título não Registrado",
          19: "19-Confirmação de Recebimento de Instrução de Protesto",
          20: "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto",
          21: "21-Solicitação de Segunda Via de Instrumento de Protesto",
          22: "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório", 23: "23-Remessa a Cartório",
          24: "24-Retirada de Cartório e Manutenção em Carteira", 25: "25-Protestado e Baixado",
          26: "26-Instrução Rejeitada", 27: "27-Confirmação do Pedido de Alteração Outros Dados",
          28: "28-Débito de Tarifas/Custas", 30: "30-Alteração de Outros Dados Rejeitada",
          40: "40-Confirmação da Alteração do Número do Título Dado pelo Cedente",
          42: "42-Confirmação da Alteração dos Dados do Sacado",
          43: "43-Confirmação da Alteração dos Dados do Sacador Avalista", 51: "51-Título DDA Reconhecido pelo Sacado",
          52: "52-Título DDA Não Reconhecido pelo Sacado", 53: "53-Título DDA Recusado pela CIP",
          98: "98-Instrução de Protesto Processada", 99: "99-Remessa Rejeitada"}
PAGAM = {6, 17}
MOTIVOS = {("toRetornoEntradaRejeitada", 5): "CODIGO DE MOVIMENTO INVALIDO",
           ("toRetornoEntradaRejeitada", 8): "NOSSO NUMERO INVALIDO",
           ("toRetornoEntradaRejeitada", 69): "69 - Outros Motivos",
           ("toRetornoBaixa", 14): "PROTESTADO", ("toRetornoBaixa", 5): "05 - Outros Motivos",
           ("toRetornoLiquidacaoNormal", 3): "NO PROPRIO BANCO"}
CANAIS = {2: "Casa Lotérica", 3: "Agências CAIXA", 4: "Compensação Eletrônica", 6: "Internet Banking"}
FIXTURE400 = {3: [8, 69], 9: [14, 5], 6: [3]}


def tabela(layout):
    return {**TCOMUM, **(T240 if layout == "240" else {})}, {**DCOMUM, **(D240 if layout == "240" else {})}


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    tipos, textos = tabela(layout)
    cnpj = digitos(ced["cnpjcpf"])
    esperado = []
    codigos = sorted(TCOMUM) + [29, 77]
    if layout == "400":
        linhas = [monta([(1, 26, "02RETORNO01" + a("COBRANCA", 15)), (27, 37, z(int(digitos(ced["conta"])), 11)),
                         (38, 46, " " * 9), (47, 76, a(ced["nome"], 30)), (77, 79, "047"), (80, 94, a("BANESE", 15)),
                         (95, 100, hoje.strftime("%d%m%y")), (101, 394, " " * 294), (395, 400, "000001")], 400)]
    else:
        ag = z(int(digitos(ced["agencia"])), 5)
        linhas = [monta([(1, 3, "047"), (4, 52, " " * 49), (53, 57, ag), (58, 58, " "),
                         (59, 70, z(int(digitos(ced["conta"])), 12)), (71, 71, ced["conta_digito"]), (72, 72, " "),
                         (73, 102, a(ced["nome"], 30)), (103, 142, " " * 40), (143, 143, "2"), (144, 157, " " * 14),
                         (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240),
                  monta([(1, 8, "04700011"), (9, 17, " " * 9), (18, 18, "2"), (19, 33, z(cnpj, 15)),
                         (34, 191, " " * 158), (192, 199, hoje.strftime("%d%m%Y")), (200, 207, hoje.strftime("%d%m%Y")),
                         (208, 240, " " * 33)], 240)]
    for i, cod in enumerate(codigos):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAM else 0
        tipo = tipos.get(cod, "toRetornoTipo206")
        seu, doc = ("SN%d" % i, "DOC%d" % i) if cod != 77 else ("000", "")
        descricao = textos[cod] if cod in tipos else z(cod, 2) + " - Ocorrência sem descrição"
        if layout == "400":
            mot = FIXTURE400.get(cod, [])
            pecas = [z(m, 2) for m in mot] + ["  "] * (4 - len(mot))
            linhas.append(monta([
                (1, 1, "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 37, " " * 20), (38, 62, a(seu, 25)),
                (63, 70, z(s, 8)), (71, 82, " " * 12), (83, 84, "00"), (85, 107, " " * 23), (108, 108, "1"),
                (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")), (117, 126, a(doc, 10)),
                (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")), (153, 155, "   "), (156, 165, z(valor, 10)),
                (166, 173, " " * 8), (174, 175, "01"), (176, 188, z(250, 13)), (189, 214, " " * 26),
                (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)),
                (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)), (293, 377, " " * 85),
                (378, 385, "".join(pecas)), (386, 394, " " * 9), (395, 400, z(len(linhas) + 1, 6))], 400))
            motivos = [p if p != "  " else "00" for p in pecas]
            descricoes = [MOTIVOS[(tipo, m)] for m in mot if m]
            liquidacao = "00"
        else:
            motivo = {3: 8, 2: 0, 26: 12, 30: 99, 6: 4, 9: 3, 17: 6}.get(cod, 0)
            linhas.append(monta([
                (1, 8, "04700013"), (9, 13, z(len(linhas) - 1, 5)), (14, 14, "T"), (15, 15, " "), (16, 17, z(cod, 2)),
                (18, 39, " " * 22), (40, 41, "01"), (42, 56, z(s, 9).rjust(15)), (57, 58, "  "), (59, 69, a(doc, 11)),
                (70, 73, "    "), (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)),
                (97, 99, "000" if cod == 6 else "237"), (100, 104, "01234"), (105, 105, " "),
                (106, 130, a(seu, 25)), (131, 148, " " * 18), (149, 188, a("PAGADOR %d" % i, 40)), (189, 198, " " * 10),
                (199, 213, z(250, 15)), (214, 215, z(motivo, 2)), (216, 217, "01" if cod == 6 else "02"),
                (218, 240, " " * 23)], 240))
            linhas.append(monta([
                (1, 8, "04700013"), (9, 13, z(len(linhas) - 1, 5)), (14, 14, "U"), (15, 15, " "), (16, 17, z(cod, 2)),
                (18, 32, z(50 if pago else 0, 15)), (33, 77, "0" * 45), (78, 92, z(pago, 15)), (93, 107, z(pago, 15)),
                (108, 137, "0" * 30), (138, 145, hoje.strftime("%d%m%Y")),
                (146, 153, hoje.strftime("%d%m%Y") if pago else "00000000"), (154, 240, " " * 87)], 240))
            motivos, descricoes = [], []
            if cod in (2, 3, 26, 30) and motivo:
                motivos, descricoes = [str(motivo)], [MOTIVOS.get((tipo, motivo), "")]
            if cod == 3:
                # A segment W: its reason with the text of its own code's kind.
                linhas.append(monta([(1, 8, "04700013"), (9, 13, z(len(linhas) - 1, 5)), (14, 14, "W"),
                                     (15, 15, " "), (16, 17, "03"), (18, 28, " " * 11), (29, 30, "05"),
                                     (31, 240, " " * 210)], 240))
                motivos.append("05")
                descricoes.append(MOTIVOS[("toRetornoEntradaRejeitada", 5)])
            liquidacao = z(motivo, 2) if cod in (6, 9, 17) else ""
        if cod == 77 and layout == "240":
            doc = z(s, 9)
        esperado.append({
            "tipo": nome(tipo), "codigo": z(cod, 2), "descricao": descricao, "motivos": motivos,
            "descricoes": descricoes, "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": doc,
            "pagamento": cod in PAGAM, "liquidacao": liquidacao})
        assert (nome(tipo) in PAGAMENTOS) == (cod in PAGAM), cod
    if layout == "400":
        linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    else:
        linhas.append(monta([(1, 8, "04700015"), (9, 240, " " * 232)], 240))
        linhas.append(monta([(1, 8, "04799999"), (9, 240, " " * 232)], 240))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_banese(ced, t), lambda layout, d: registros_400(d) if layout == "400"
              else registros_240(d), retorno)
