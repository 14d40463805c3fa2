-- wrk's script for the leaderboard service benchmark (bench_leaderboard_service --wrk and
-- tools/bench-service run it; it needs the documents and devices that the benchmark fills).
--
--   wrk -t8 -c64 -d60s -s bench/leaderboard-load.lua http://127.0.0.1:PORT -- MODE DEVICES RAISE EPOCH
--
-- MODE: "top" (the top ten of leaderboard2), "random" (a PUT to a device drawn from
-- 1..DEVICES), "hot" (PUTs to devices 1..64 only, each a score drawn from 0..216, which
-- almost never beats what they already hold) or "mix" (90 % top ten, 10 % random PUTs).
-- A random PUT raises the stored best with probability RAISE: device i starts with the
-- score Base(i); a raising PUT sends Base(i) + 1 + 0.05 per second since EPOCH (so a later
-- raise beats an earlier one), any other a score below Base(i). The stored share is
-- counted from the replies' "stored" and printed, not assumed.

local mode, devices, raise, epoch = "top", 1000000, 0.3, 0
local counter = 0
local threads = {}

-- The score device i was filled with; the benchmark's filler computes the same.
local function Base(i)
  return ((i * 2654435761) % 1000003) / 10000.0
end

local function Put(i, score)
  return wrk.format("PUT", "/v1/collections/leaderboard2/documents/device-" .. i, {
    ["Authorization"] = "Bearer bench-token-" .. i,
    ["Content-Type"] = "application/json",
  }, string.format('{"name":"Bench %d","score":%.9f}', i % 997, score))
end

local function RandomPut()
  local i = math.random(1, devices)
  counter = counter + 1
  if math.random() < raise then
    return Put(i, Base(i) + 1 + 0.05 * (os.time() - epoch) + counter * 1e-9)
  end
  return Put(i, Base(i) * math.random() * 0.999)
end

function setup(thread)
  thread:set("id", #threads + 1)
  table.insert(threads, thread)
end

function init(args)
  mode = args[1] or mode
  devices = tonumber(args[2] or devices)
  raise = tonumber(args[3] or raise)
  epoch = tonumber(args[4] or os.time())
  math.randomseed(id * 7919 + os.time())
  puts, stored, refused = 0, 0, 0
  hot = 0
  -- Made here, once wrk has set the Host header.
  top = wrk.format("GET", "/v1/collections/leaderboard2/top?limit=10")
  -- Reads are only counted: wrk hands no reply to the script without this.
  if mode == "top" then response = nil end
end


function request()
  if mode == "top" then return top end
  if mode == "mix" then
    if math.random() < 0.9 then return top end
    return RandomPut()
  end
  if mode == "hot" then
    -- Eight threads of eight connections: each thread keeps to eight devices of its own.
    hot = hot % 8 + 1
    return Put((id - 1) * 8 + hot, math.random() * 216)
  end
  return RandomPut()
end

function response(status, headers, body)
  if status ~= 200 then
    refused = refused + 1
    if refused == 1 then first = status .. " " .. body:sub(1, 120) end
  elseif body:find('"stored":', 1, true) then
    puts = puts + 1
    if body:find('"stored":true', 1, true) then stored = stored + 1 end
  end
end

function done(summary, latency, requests)
  local p, s, r, first = 0, 0, 0, nil
  for _, thread in ipairs(threads) do
    p = p + thread:get("puts")
    s = s + thread:get("stored")
    r = r + thread:get("refused")
    first = first or thread:get("first")
  end
  if first then io.write("first refusal: " .. first .. "\n") end
  local e = summary.errors
  if e.connect + e.read + e.write + e.timeout > 0 then
    io.write(string.format("socket errors: connect %d, read %d, write %d, timeout %d\n", e.connect, e.read, e.write, e.timeout))
  end
  local errors = summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout
  io.write(string.format(
    "RESULT requests=%d seconds=%.3f p50_ms=%.3f p99_ms=%.3f max_ms=%.3f puts=%d stored=%d non200=%d errors=%d\n",
    summary.requests, summary.duration / 1e6, latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    latency.max / 1000, p, s, r, errors))
end
